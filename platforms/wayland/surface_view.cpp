// The Wayland backend's view: the frame converted into shared-memory buffers and committed with its damage.
#include "surface_view.h"

#include <wayland-client-protocol.h>

#include <array>
#include <cstring>

#include "colours.h"
#include "connection.h"

namespace {

// Each palette colour as XRGB8888 stores it, lowest byte first.
ColourBytes xrgb_colours() {
  std::array<unsigned long, 16> values{};
  for (size_t i = 0; i < palette.size(); ++i) {
    values[i] = true_colour_pixel(channel_8bit(palette[i].red), channel_8bit(palette[i].green),
                                  channel_8bit(palette[i].blue), 0xFF0000, 0x00FF00, 0x0000FF);
  }
  return colour_bytes(values, 4, true);
}

}  // namespace

SurfaceView::SurfaceView(WaylandConnection& connection, int buffer_scale, const DriftClock& drift,
                         std::optional<int> scale_limit)
    : connection_(connection), drift_(drift), scale_limit_(scale_limit), buffer_scale_(buffer_scale) {
  surface_ = wl_compositor_create_surface(connection.compositor());
  static constexpr wl_surface_listener listener{enter_output, leave_output};
  wl_surface_add_listener(surface_, &listener, this);
}

SurfaceView::~SurfaceView() { wl_surface_destroy(surface_); }

bool SurfaceView::set_size(int width, int height) {
  if (width == width_ && height == height_) return false;
  width_ = width;
  height_ = height;
  present_waits_ = true;
  return true;
}

bool SurfaceView::needs_present() const { return present_waits_ && has_size(); }

bool SurfaceView::present(const Frame& frame) {
  if (!has_size()) return false;
  const int buffer_width = width_ * buffer_scale_, buffer_height = height_ * buffer_scale_;
  const std::optional<int64_t> step = drift_.step();
  if (buffer_width != buffers_.width() || buffer_height != buffers_.height()) {
    buffers_.resize(connection_.shm(), buffer_width, buffer_height);
    committed_ = nullptr;
    place_ = place_picture(buffer_width, buffer_height, step, scale_limit_);
    placed_step_ = step;
    present_waits_ = true;
  } else if (step != placed_step_) {
    place_ = place_picture(buffer_width, buffer_height, step, scale_limit_);
    placed_step_ = step;
    buffers_.mark_stale();
    present_waits_ = true;
  }
  ShmBuffer* target = buffers_.free_buffer();
  if (target == nullptr) {
    present_waits_ = true;  // drawn once the compositor gives one back
    return false;
  }
  static const ColourBytes colours = xrgb_colours();
  // After a move of the drift the buffer shown holds the picture at its new place already: a copy of
  // it is what this one would be drawn into, at the cost of a copy of its bytes.
  if (target->stale && committed_ != nullptr && committed_ != target && !committed_->stale) {
    std::memcpy(target->image.data, committed_->image.data,
                static_cast<size_t>(target->image.bytes_per_line) * static_cast<size_t>(target->image.height));
    target->shown = committed_->shown;
    target->owed.clear();
    target->stale = false;
  }
  const bool everything = target->stale;
  const std::vector<Box> boxes = convert_changes(frame, target->shown, target->image, place_, colours, everything);
  target->stale = false;
  // A buffer that already holds the frame is sent again only when the screen does not show it yet.
  const bool shown = committed_ != nullptr && (committed_ == target || committed_->shown.pixels == frame.pixels);
  if (boxes.empty() && (target->owed.empty() || shown) && !present_waits_) return false;
  present_waits_ = false;
  committed_ = target;
  wl_surface_set_buffer_scale(surface_, buffer_scale_);
  wl_surface_attach(surface_, target->buffer, 0, 0);
  for (const Box& box : buffers_.note_commit(*target, boxes)) {
    wl_surface_damage_buffer(surface_, box.x, box.y, box.width, box.height);
  }
  wl_surface_commit(surface_);
  target->busy = true;
  return !boxes.empty();
}

void SurfaceView::enter_output(void* data, wl_surface*, wl_output* output) {
  auto* self = static_cast<SurfaceView*>(data);
  self->entered_ = output;
  self->adopt_output_scale();
}

void SurfaceView::leave_output(void*, wl_surface*, wl_output*) {}

// The buffers take the scale of the output the surface entered: whole device pixels there.
void SurfaceView::adopt_output_scale() {
  for (const auto& output : connection_.outputs()) {
    if (output->output != entered_ || output->scale == buffer_scale_) continue;
    buffer_scale_ = output->scale;
    present_waits_ = true;
  }
}
