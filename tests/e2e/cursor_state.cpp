// cursor_state: prints whether the X server shows a mouse pointer now: "hidden" when the current
// cursor image has no pixel that is not fully transparent, else "shown".
#include <X11/Xlib.h>
#include <X11/extensions/Xfixes.h>

#include <cstdio>

int main() {
  Display* display = XOpenDisplay(nullptr);
  if (display == nullptr) {
    std::fprintf(stderr, "cursor_state: no X display\n");
    return 1;
  }
  int event_base = 0, error_base = 0;
  XFixesCursorImage* image = XFixesQueryExtension(display, &event_base, &error_base) ? XFixesGetCursorImage(display) : nullptr;
  if (image == nullptr) {
    std::fprintf(stderr, "cursor_state: the server does not tell its cursor image\n");
    return 1;
  }
  bool shown = false;
  // Each pixel is ARGB in an unsigned long; the top byte of the 32 is the alpha.
  for (int i = 0; i < image->width * image->height && !shown; ++i) shown = ((image->pixels[i] >> 24) & 0xFF) != 0;
  std::puts(shown ? "shown" : "hidden");
  XFree(image);
  XCloseDisplay(display);
  return 0;
}
