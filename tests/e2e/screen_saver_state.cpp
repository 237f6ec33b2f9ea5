// screen_saver_state: prints whether the X server's screen saver is on, off or disabled.
#include <X11/Xlib.h>
#include <X11/extensions/scrnsaver.h>

#include <cstdio>

// Status 0 accompanies a printed state; a failure leaves standard output empty and gives status 1.
int main() {
  Display* display = XOpenDisplay(nullptr);
  if (display == nullptr) {
    std::fprintf(stderr, "screen_saver_state: no X display\n");
    return 1;
  }
  XScreenSaverInfo* info = XScreenSaverAllocInfo();
  // The || keeps a null info from reaching the query, which returns zero when the server lacks the
  // extension.
  if (info == nullptr || XScreenSaverQueryInfo(display, DefaultRootWindow(display), info) == 0) {
    std::fprintf(stderr, "screen_saver_state: the server has no screen saver extension\n");
    return 1;
  }
  // Any state other than on or off prints as disabled.
  std::puts(info->state == ScreenSaverOn ? "on" : info->state == ScreenSaverOff ? "off" : "disabled");
  XFree(info);
  XCloseDisplay(display);
  return 0;
}
