// The window platforms of Linux: a program's own window on Wayland (wl_shm) or on X11 (drawn with
// SDL), as the environment chooses the window system, and a given window (a screen saver's) drawn
// with plain Xlib.
#include "window_system.h"
#include "sdl/desktop_window.h"
#include "wayland/wayland_window.h"
#include "window_platform.h"
#include "xlib/saver_window.h"

namespace {

std::unique_ptr<WindowPlatform> make_own_window_platform(WindowIcon icon, const WindowChoice& choice) {
  if (choose_window_system() == WindowSystem::wayland) return make_wayland_window_platform(icon, choice);
  return make_sdl_window_platform(icon, choice);
}

}  // namespace

std::unique_ptr<WindowPlatform> make_window_platform(WindowIcon icon, const WindowChoice& choice) {
  switch (choice.kind) {
    case WindowKind::own: return make_own_window_platform(icon, choice);
    case WindowKind::given: return make_xlib_saver_platform(choice);
  }
  return make_own_window_platform(icon, choice);
}

DisplayList list_window_displays() {
  if (choose_window_system() == WindowSystem::wayland) return list_wayland_displays();
  return list_sdl_displays();
}
