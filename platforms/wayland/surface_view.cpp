// The Wayland backend's view: the frame converted into shared-memory buffers and committed with its damage.
#include "surface_view.h"

#include <wayland-client-protocol.h>

#include <array>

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
  if (!Backdrop::offered(connection)) return;
  backdrop_ = std::make_unique<Backdrop>(connection, surface_);
  picture_ = wl_compositor_create_surface(connection.compositor());
  subsurface_ = wl_subcompositor_get_subsurface(connection.subcompositor(), picture_, surface_);
  // The picture's commits show at once; only its place waits for the backdrop's commit.
  wl_subsurface_set_desync(subsurface_);
  // Input goes to the backdrop: the pointer passing onto the picture is no new entry.
  wl_region* nothing = wl_compositor_create_region(connection.compositor());
  wl_surface_set_input_region(picture_, nothing);
  wl_region_destroy(nothing);
}

SurfaceView::~SurfaceView() {
  if (subsurface_ != nullptr) wl_subsurface_destroy(subsurface_);
  if (picture_ != nullptr) wl_surface_destroy(picture_);
  backdrop_.reset();
  wl_surface_destroy(surface_);
}

void SurfaceView::set_size(int width, int height) {
  if (width == width_ && height == height_) return;
  width_ = width;
  height_ = height;
  present_waits_ = true;
}

bool SurfaceView::needs_present() const { return present_waits_ && has_size(); }

bool SurfaceView::present(const Frame& frame) {
  if (!has_size()) return false;
  lay_out(drift_.step());
  ShmBuffer* target = buffers_.free_buffer();
  if (target == nullptr) {
    present_waits_ = true;  // drawn once the compositor gives one back
    return false;
  }
  static const ColourBytes colours = xrgb_colours();
  const bool everything = target->stale;
  const std::vector<Box> boxes = convert_changes(frame, target->shown, target->image, place_, colours, everything);
  target->stale = false;
  // A buffer that already holds the frame is sent again only when the screen does not show it yet.
  const bool shown = committed_ != nullptr && (committed_ == target || committed_->shown.pixels == frame.pixels);
  if (boxes.empty() && (target->owed.empty() || shown) && !present_waits_) return false;
  present_waits_ = false;
  committed_ = target;
  wl_surface* shown_on = picture_surface();
  wl_surface_set_buffer_scale(shown_on, buffer_scale_);
  wl_surface_attach(shown_on, target->buffer, 0, 0);
  for (const Box& box : buffers_.note_commit(*target, boxes)) {
    wl_surface_damage_buffer(shown_on, box.x, box.y, box.width, box.height);
  }
  wl_surface_commit(shown_on);
  target->busy = true;
  return !boxes.empty();
}

// Where the picture lies at the drift's step: with a backdrop, the picture's buffers are its own size
// (rounded up to whole surface pixels) and a move places the subsurface; else the buffers are the
// whole area's and a move draws both again. A new size or scale makes new buffers.
void SurfaceView::lay_out(std::optional<int64_t> step) {
  const int area_width = width_ * buffer_scale_, area_height = height_ * buffer_scale_;
  const bool resized = width_ != laid_width_ || height_ != laid_height_ || buffer_scale_ != laid_scale_;
  if (!resized && step == placed_step_) return;
  const Placement whole = place_picture(area_width, area_height, step, scale_limit_);
  placed_step_ = step;
  laid_width_ = width_, laid_height_ = height_, laid_scale_ = buffer_scale_;
  if (backdrop_ == nullptr) {
    place_ = whole;
    if (resized) {
      buffers_.resize(connection_.shm(), area_width, area_height);
      committed_ = nullptr;
    } else {
      buffers_.mark_stale();
    }
    present_waits_ = true;
    return;
  }
  const int picture_width = whole.shrunk_width != 0 ? whole.shrunk_width : frame_width * whole.scale;
  const int picture_height = whole.shrunk_height != 0 ? whole.shrunk_height : frame_height * whole.scale;
  const int buffer_width = (picture_width + buffer_scale_ - 1) / buffer_scale_ * buffer_scale_;
  const int buffer_height = (picture_height + buffer_scale_ - 1) / buffer_scale_ * buffer_scale_;
  if (resized) {
    backdrop_->cover(width_, height_);
    const Placement inside{whole.scale, 0, 0, whole.shrunk_width, whole.shrunk_height};
    const bool redrawn = buffer_width != buffers_.width() || buffer_height != buffers_.height() ||
                         inside.scale != place_.scale || inside.shrunk_width != place_.shrunk_width ||
                         inside.shrunk_height != place_.shrunk_height;
    place_ = inside;
    if (redrawn) {
      buffers_.resize(connection_.shm(), buffer_width, buffer_height);
      committed_ = nullptr;
      present_waits_ = true;
    }
  }
  const DriftOffset corner{whole.x / buffer_scale_, whole.y / buffer_scale_};
  if (resized || corner.x != corner_.x || corner.y != corner_.y) {
    corner_ = corner;
    wl_subsurface_set_position(subsurface_, corner.x, corner.y);
    wl_surface_commit(surface_);  // the backdrop's commit places the picture
  }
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
