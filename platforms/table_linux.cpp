// The window platforms of Linux: a program's own window drawn with plain Xlib on X11 and on wl_shm on
// Wayland, and a given window (a screen saver's) drawn with plain Xlib.
#include <cstdlib>
#include <optional>
#include <string>
#include <utility>

#include "failure.h"
#include "wayland/wayland_window.h"
#include "window_platform.h"
#include "window_settings.h"
#include "xlib/saver_window.h"
#include "xlib/xlib_desktop.h"

namespace {

// The own window's system, as ECRANS_WINDOW_SYSTEM, WAYLAND_DISPLAY and WAYLAND_SOCKET choose it.
Parsed<WindowSystem> chosen_window_system() {
  return read_window_system_setting(std::getenv("ECRANS_WINDOW_SYSTEM"), std::getenv("WAYLAND_DISPLAY"),
                                    std::getenv("WAYLAND_SOCKET"));
}

// A window that cannot open, for a refused setting: opening fails with its one line, as the program
// runs, so that it ends as any refused setting does.
class RefusedWindow : public WindowPlatform {
 public:
  explicit RefusedWindow(std::string refusal) : refusal_(std::move(refusal)) {}
  void open(std::string_view) override { fail(refusal_.c_str()); }
  bool is_open() const override { return false; }
  TimeOfDay read_clock() override { return {}; }
  std::optional<std::string> take_key() override { return std::nullopt; }
  void wait_briefly(const Frame&) override {}
  void wait_for_any_key(const Frame&) override {}
  void present(const Frame&) override {}
  bool runs_again() const override { return false; }

 private:
  const std::string refusal_;
};

// The program's own window: plain Xlib on X11, wl_shm on Wayland.
std::unique_ptr<WindowPlatform> make_own_window(WindowIcon icon, const WindowChoice& choice) {
  const Parsed<WindowSystem> system = chosen_window_system();
  if (!system.refusal.empty()) return std::make_unique<RefusedWindow>(system.refusal);
  if (system.value == WindowSystem::x11) return make_xlib_window_platform(icon, choice);
  return make_wayland_window_platform(icon, choice);
}

}  // namespace

std::unique_ptr<WindowPlatform> make_window_platform(WindowIcon icon, const WindowChoice& choice) {
  switch (choice.kind) {
    case WindowKind::own: return make_own_window(icon, choice);
    case WindowKind::given: return make_xlib_saver_platform(choice);
  }
  return make_own_window(icon, choice);
}

DisplayList list_window_displays() {
  const Parsed<WindowSystem> system = chosen_window_system();
  if (!system.refusal.empty()) return {{}, system.refusal};
  return system.value == WindowSystem::x11 ? list_xlib_displays() : list_wayland_displays();
}
