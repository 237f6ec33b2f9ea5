// The Wayland screen saver: a layer-shell overlay or a full-screen toplevel on each output.
#include "saver_surfaces.h"

#include <wayland-client-protocol.h>
#include <wlr-layer-shell-unstable-v1-client.h>

#include <string>

#include "toplevel.h"
#include "wayland_platform.h"

namespace {

// One output's cover: a view with the role of an overlay layer surface, or of a full-screen toplevel.
class Cover {
 public:
  Cover(WaylandConnection& connection, const WaylandOutput& output, const std::string& title, bool drifts)
      : view_(connection, output.scale, DriftClock(drifts), std::nullopt),
        own_width_(output.logical_width()), own_height_(output.logical_height()) {
    if (connection.layer_shell() == nullptr) {
      toplevel_ = std::make_unique<Toplevel>(connection, view_, title, title, own_width_, own_height_, 1, 1,
                                             output.output);
      return;
    }
    layer_ = zwlr_layer_shell_v1_get_layer_surface(connection.layer_shell(), view_.surface(), output.output,
                                                   ZWLR_LAYER_SHELL_V1_LAYER_OVERLAY, title.c_str());
    static constexpr zwlr_layer_surface_v1_listener listener{configure_layer, close_layer};
    zwlr_layer_surface_v1_add_listener(layer_, &listener, this);
    zwlr_layer_surface_v1_set_anchor(layer_, ZWLR_LAYER_SURFACE_V1_ANCHOR_TOP | ZWLR_LAYER_SURFACE_V1_ANCHOR_BOTTOM |
                                                 ZWLR_LAYER_SURFACE_V1_ANCHOR_LEFT |
                                                 ZWLR_LAYER_SURFACE_V1_ANCHOR_RIGHT);
    zwlr_layer_surface_v1_set_exclusive_zone(layer_, -1);  // over panels too
    zwlr_layer_surface_v1_set_keyboard_interactivity(layer_, 1);
    wl_surface_commit(view_.surface());
  }
  ~Cover() {
    toplevel_.reset();
    if (layer_ != nullptr) zwlr_layer_surface_v1_destroy(layer_);
  }
  Cover(const Cover&) = delete;
  Cover& operator=(const Cover&) = delete;

  SurfaceView& view() { return view_; }
  // Whether the compositor took the cover away (its output went, or the window was closed).
  bool closed() const { return closed_ || (toplevel_ != nullptr && toplevel_->close_requested()); }
  // Whether a configure gave the cover a new size since this was last asked; clears it.
  bool take_resized() {
    const bool resized = resized_ || (toplevel_ != nullptr && toplevel_->take_resized());
    resized_ = false;
    return resized;
  }

 private:
  static void configure_layer(void* data, zwlr_layer_surface_v1* layer, uint32_t serial, uint32_t width,
                              uint32_t height) {
    auto* self = static_cast<Cover*>(data);
    zwlr_layer_surface_v1_ack_configure(layer, serial);
    self->resized_ = self->view_.set_size(width > 0 ? static_cast<int>(width) : self->own_width_,
                                          height > 0 ? static_cast<int>(height) : self->own_height_) ||
                     self->resized_;
  }
  static void close_layer(void* data, zwlr_layer_surface_v1*) { static_cast<Cover*>(data)->closed_ = true; }

  SurfaceView view_;
  const int own_width_, own_height_;  // the output's size in surface pixels
  std::unique_ptr<Toplevel> toplevel_;
  zwlr_layer_surface_v1* layer_ = nullptr;
  bool resized_ = false;
  bool closed_ = false;
};

class Saver : public WaylandPlatform {
 public:
  explicit Saver(const WindowChoice& choice) : choice_(choice) { ends_on_input_ = true; }

  bool runs_again() const override { return !closed_; }

 private:
  void make_surfaces(std::string_view title) override {
    const std::string name(title);
    const bool drifts = choice_.drift.value_or(true);
    if (choice_.display) {
      covers_.push_back(std::make_unique<Cover>(connection(), chosen_output(connection(), choice_.display), name, drifts));
    } else {
      chosen_output(connection(), std::nullopt);  // fails when there is no output at all
      for (const auto& output : connection().outputs()) {
        covers_.push_back(std::make_unique<Cover>(connection(), *output, name, drifts));
      }
    }
    seat().hide_pointer(true);
  }

  std::vector<SurfaceView*> views() override {
    std::vector<SurfaceView*> views;
    for (const auto& cover : covers_) views.push_back(&cover->view());
    return views;
  }

  // A cover that resized under the pointer restarts its motion (a configure that only changes its
  // state, such as being activated, does not: the pointer's entry may have come just before it); the saver ends once the
  // compositor has taken every cover away.
  bool closed_by_compositor() override {
    bool all_closed = true;
    for (const auto& cover : covers_) {
      if (cover->take_resized()) seat().restart_motion();
      all_closed = all_closed && cover->closed();
    }
    return all_closed;
  }

  const WindowChoice choice_;
  std::vector<std::unique_ptr<Cover>> covers_;
};

}  // namespace

std::unique_ptr<WindowPlatform> make_wayland_saver(const WindowChoice& choice) { return std::make_unique<Saver>(choice); }
