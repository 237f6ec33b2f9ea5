// Choosing the window system: ECRANS_WINDOW_SYSTEM forces one, else a named compositor means Wayland.
#include "window_system.h"

#include <gtest/gtest.h>

#include <optional>
#include <vector>

namespace {

// An empty `chosen` means that the text is refused.
struct SystemCase {
  const char* text;
  bool compositor_named;
  std::optional<WindowSystem> chosen;
};

// read_window_system matches exactly: "X11" and "wayland " are refused, although
// read_window_system_setting takes "X11". A refused text stays refused when a compositor is named,
// so there is no fallback to Wayland; null and empty text leave the choice to the flag.
TEST(WindowSystem, TheVariableForcesElseACompositorNamedMeansWayland) {
  const std::vector<SystemCase> cases = {
      {nullptr, false, WindowSystem::x11},      {nullptr, true, WindowSystem::wayland},
      {"", false, WindowSystem::x11},           {"", true, WindowSystem::wayland},
      {"x11", true, WindowSystem::x11},         {"wayland", false, WindowSystem::wayland},
      {"X11", false, std::nullopt},             {"sdl", true, std::nullopt},
      {"wayland ", true, std::nullopt},
  };
  for (const SystemCase& choice : cases) {
    EXPECT_EQ(read_window_system(choice.text, choice.compositor_named), choice.chosen)
        << (choice.text != nullptr ? choice.text : "(unset)") << ", compositor named: " << choice.compositor_named;
  }
}

}  // namespace
