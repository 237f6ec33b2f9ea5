// Choosing the window platform: one row per platform, its name and its factory.
#include <array>
#include <cstdlib>
#include <optional>
#include <utility>
#include <string>
#include <string_view>

#include "desktop_window.h"
#include "failure.h"
#include "saver_window.h"
#include "window_platform.h"
#include "window_settings.h"
#include "xlib_desktop.h"

namespace {

// The desktop window's system, as ECRANS_WINDOW_SYSTEM, WAYLAND_DISPLAY and WAYLAND_SOCKET choose it.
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

// The desktop window: plain Xlib on X11, SDL on Wayland.
std::unique_ptr<WindowPlatform> make_desktop_row(WindowIcon icon, const WindowChoice& choice) {
  const Parsed<WindowSystem> system = chosen_window_system();
  if (!system.refusal.empty()) return std::make_unique<RefusedWindow>(system.refusal);
  if (system.value == WindowSystem::x11) return make_xlib_window_platform(icon, choice);
  return make_desktop_window_platform(icon, choice);
}

struct PlatformRow {
  std::string_view name;
  std::unique_ptr<WindowPlatform> (*make)(WindowIcon icon, const WindowChoice& choice);
};

constexpr std::array platforms{
    PlatformRow{"desktop", make_desktop_row},
    PlatformRow{"saver", [](WindowIcon, const WindowChoice& choice) { return make_saver_window_platform(choice); }},
};

}  // namespace

void fail_no_display(const std::string& detail) {
  const std::string message = "No display could be opened (" + detail + ")";
  fail(message.c_str());
}

std::unique_ptr<WindowPlatform> make_window_platform(WindowIcon icon, const WindowChoice& choice) {
  for (const PlatformRow& row : platforms) {
    if (row.name == choice.platform) return row.make(icon, choice);
  }
  const std::string message = "No window platform is named " + choice.platform;
  fail(message.c_str());
}

DisplayList list_window_displays() {
  const Parsed<WindowSystem> system = chosen_window_system();
  if (!system.refusal.empty()) return {{}, system.refusal};
  return system.value == WindowSystem::x11 ? list_xlib_displays() : list_desktop_displays();
}
