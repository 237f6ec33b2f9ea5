// The desktop row on Linux: the window system chosen from the environment, Wayland's or X11's window.
#include "desktop_window.h"
#include "sdl_desktop_window.h"
#include "wayland/wayland_window.h"
#include "window_system.h"

std::unique_ptr<WindowPlatform> make_desktop_window_platform(WindowIcon icon, const WindowChoice& choice) {
  if (choose_window_system() == WindowSystem::wayland) return make_wayland_window_platform(icon, choice);
  return make_sdl_desktop_window_platform(icon, choice);
}

DisplayList list_desktop_displays() {
  if (choose_window_system() == WindowSystem::wayland) return list_wayland_displays();
  return list_sdl_displays();
}
