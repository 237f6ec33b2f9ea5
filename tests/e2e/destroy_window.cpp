// destroy_window: destroys an X window a given time after a program starts watching it (or at once),
// to race a screen saver's hack against the destruction of its window.
//
// destroy_window WINDOW MICROSECONDS [--once-watched | --only-await]
//   --once-watched  count the time from the moment another client selects the window's exposures
//   --only-await    wait for that moment and destroy nothing
// Exit status 0 when done, 1 when no client watched the window within 20 s, 2 for wrong arguments.
#include <X11/Xlib.h>
#include <time.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

// Whether some client has selected exposures of the window (false also when it is gone).
bool watched(Display* display, Window window) {
  XWindowAttributes attributes;
  return XGetWindowAttributes(display, window, &attributes) != 0 && (attributes.all_event_masks & ExposureMask) != 0;
}

void sleep_us(long microseconds) {
  const timespec pause{microseconds / 1'000'000, microseconds % 1'000'000 * 1000};
  nanosleep(&pause, nullptr);
}

int ignore_errors(Display*, XErrorEvent*) { return 0; }

}  // namespace

int main(int argc, char** argv) {
  const bool await = argc == 4 && (std::strcmp(argv[3], "--once-watched") == 0 || std::strcmp(argv[3], "--only-await") == 0);
  if ((argc != 3 && !await) || std::strtoul(argv[1], nullptr, 0) == 0) {
    std::fprintf(stderr, "usage: destroy_window WINDOW MICROSECONDS [--once-watched | --only-await]\n");
    return 2;
  }
  const Window window = std::strtoul(argv[1], nullptr, 0);
  Display* display = XOpenDisplay(nullptr);
  if (display == nullptr) {
    std::fprintf(stderr, "destroy_window: no X display\n");
    return 1;
  }
  XSetErrorHandler(ignore_errors);  // the window may be gone already
  if (await) {
    int waited_ms = 0;
    for (; !watched(display, window) && waited_ms < 20'000; ++waited_ms) sleep_us(1000);
    if (waited_ms == 20'000) {
      std::fprintf(stderr, "destroy_window: nobody watched window 0x%lx\n", window);
      return 1;
    }
    if (std::strcmp(argv[3], "--only-await") == 0) return 0;
  }
  sleep_us(std::strtol(argv[2], nullptr, 10));
  XDestroyWindow(display, window);
  XSync(display, False);
  XCloseDisplay(display);
  return 0;
}
