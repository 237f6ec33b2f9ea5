// The Wayland desktop window: one xdg-shell toplevel at the scale that fits its output, full screen
// and back; and the choice between it and the screen saver's surfaces.
#include <cstdlib>
#include <optional>
#include <string>

#include "failure.h"
#include "saver_surfaces.h"
#include "toplevel.h"
#include "wayland_platform.h"
#include "wayland_window.h"
#include "window_settings.h"

namespace {

// `length` device pixels as surface pixels at `scale` device pixels each, rounded up.
int surface_pixels(int length, int scale) { return (length + scale - 1) / scale; }

class DesktopWindow : public WaylandPlatform {
 public:
  explicit DesktopWindow(const WindowChoice& choice) : choice_(choice) {}

  // With --loop, until the window is closed or the program told to end.
  bool runs_again() const override { return choice_.loop && !closed_; }

 private:
  // The window on the chosen output, at the requested or the fitting scale in that output's device
  // pixels, or full screen there; the command line's choice wins over ECRANS_SCALE and ECRANS_FULLSCREEN.
  void make_surfaces(std::string_view title) override {
    const WaylandOutput& output = chosen_output(connection(), choice_.display);
    const Parsed<int> requested =
        read_window_scale(choice_.scale, std::getenv("ECRANS_SCALE"), output.width, output.height);
    if (!requested.refusal.empty()) fail(requested.refusal.c_str());
    const Parsed<bool> fullscreen = read_window_fullscreen(choice_.fullscreen, std::getenv("ECRANS_FULLSCREEN"));
    if (!fullscreen.refusal.empty()) fail(fullscreen.refusal.c_str());
    const int scale = requested.value != 0 ? requested.value : fitting_scale(output.width, output.height);
    output_ = output.output;
    view_ = std::make_unique<SurfaceView>(connection(), output.scale, DriftClock(choice_.drift.value_or(false)),
                                          std::nullopt);
    const std::string name(title);
    toplevel_ = std::make_unique<Toplevel>(
        connection(), *view_, name, name, surface_pixels(frame_width * scale, output.scale),
        surface_pixels(frame_height * scale, output.scale), surface_pixels(frame_width, output.scale),
        surface_pixels(frame_height, output.scale), fullscreen.value ? output_ : nullptr);
  }

  std::vector<SurfaceView*> views() override { return {view_.get()}; }

  // A closed window ends the program; a configure may have changed full screen, where the pointer hides.
  bool closed_by_compositor() override {
    if (toplevel_->take_configured()) seat().hide_pointer(toplevel_->fullscreen());
    return toplevel_->close_requested();
  }

  void toggle_fullscreen() override { toplevel_->set_fullscreen(!toplevel_->fullscreen(), output_); }

  const WindowChoice choice_;
  wl_output* output_ = nullptr;  // the output the window goes full screen on
  std::unique_ptr<SurfaceView> view_;
  std::unique_ptr<Toplevel> toplevel_;
};

}  // namespace

const WaylandOutput& chosen_output(const WaylandConnection& connection, std::optional<int> display) {
  const auto& outputs = connection.outputs();
  if (outputs.empty()) fail_no_display("the Wayland compositor shows no output");
  const int chosen = display.value_or(0);
  const int count = static_cast<int>(outputs.size());
  if (chosen >= count) {
    const std::string message = "There is no display " + std::to_string(chosen) + ": the displays are 0 to " +
                                std::to_string(count - 1) + " (see --list-displays)";
    fail(message.c_str());
  }
  return *outputs[static_cast<size_t>(chosen)];
}

std::unique_ptr<WindowPlatform> make_wayland_window_platform(WindowIcon, const WindowChoice& choice) {
  if (choice.saver) return make_wayland_saver(choice);
  return std::make_unique<DesktopWindow>(choice);
}

DisplayList list_wayland_displays() {
  try {
    const WaylandConnection connection;
    DisplayList list;
    for (size_t i = 0; i < connection.outputs().size(); ++i) {
      list.lines.push_back(describe_output(static_cast<int>(i), *connection.outputs()[i]));
    }
    return list;
  } catch (const Failure& failure) {
    return {{}, failure.message};
  }
}
