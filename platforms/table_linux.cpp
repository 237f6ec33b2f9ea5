// The window platforms of Linux: a program's own window drawn with SDL (on X11 or Wayland), and a
// given window (a screen saver's) drawn with plain Xlib.
#include "sdl/desktop_window.h"
#include "window_platform.h"
#include "xlib/saver_window.h"

std::unique_ptr<WindowPlatform> make_window_platform(WindowIcon icon, const WindowChoice& choice) {
  switch (choice.kind) {
    case WindowKind::own: return make_sdl_window_platform(icon, choice);
    case WindowKind::given: return make_xlib_saver_platform(choice);
  }
  return make_sdl_window_platform(icon, choice);
}

DisplayList list_window_displays() { return list_sdl_displays(); }
