// Choosing the window platform: one row per platform, its name and its factory.
#include <array>
#include <string>
#include <string_view>

#include "desktop_window.h"
#include "failure.h"
#include "saver_window.h"
#include "window_platform.h"

namespace {

struct PlatformRow {
  std::string_view name;
  std::unique_ptr<WindowPlatform> (*make)(WindowIcon icon, const WindowChoice& choice);
};

constexpr std::array platforms{
    PlatformRow{"desktop", make_desktop_window_platform},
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

DisplayList list_window_displays() { return list_desktop_displays(); }
