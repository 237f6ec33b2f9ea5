// Choosing the window system from the environment.
#include "window_system.h"

#include <cstdlib>
#include <string_view>

#include "failure.h"

namespace {

bool set_and_not_empty(const char* name) {
  const char* value = std::getenv(name);
  return value != nullptr && *value != '\0';
}

}  // namespace

std::optional<WindowSystem> read_window_system(const char* text, bool compositor_named) {
  // A string_view must not be built from a null pointer, so an unset variable becomes the empty
  // text and takes the same path as an empty one.
  const std::string_view chosen = text != nullptr ? text : "";
  if (chosen.empty()) return compositor_named ? WindowSystem::wayland : WindowSystem::x11;
  // The comparison is exact: "X11" in capitals matches neither name and yields nothing, which
  // choose_window_system turns into its failure.
  if (chosen == "x11") return WindowSystem::x11;
  if (chosen == "wayland") return WindowSystem::wayland;
  return std::nullopt;
}

WindowSystem choose_window_system() {
  const std::optional<WindowSystem> chosen = read_window_system(
      std::getenv("ECRANS_WINDOW_SYSTEM"), set_and_not_empty("WAYLAND_DISPLAY") || set_and_not_empty("WAYLAND_SOCKET"));
  if (!chosen) fail("ECRANS_WINDOW_SYSTEM must be x11 or wayland");
  return *chosen;
}
