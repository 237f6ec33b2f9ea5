// The Wayland backend's view: one surface showing the frame at the largest whole scale its size
// takes in device pixels, on black, sending only the rows that changed.
#pragma once

#include <cstdint>
#include <optional>

#include "common/drift_place.h"
#include "frame.h"
#include "common/saver_pixels.h"
#include "shm_buffers.h"

struct wl_output;
struct wl_surface;
class WaylandConnection;

class SurfaceView {
 public:
  // A new surface on the connection (its role given by the caller), its buffers at `buffer_scale`
  // device pixels per surface pixel until it enters an output; the picture drifts as `drift` says and
  // takes at most `scale_limit` device pixels per frame pixel when one is given.
  SurfaceView(WaylandConnection& connection, int buffer_scale, const DriftClock& drift,
              std::optional<int> scale_limit);
  ~SurfaceView();
  SurfaceView(const SurfaceView&) = delete;
  SurfaceView& operator=(const SurfaceView&) = delete;

  wl_surface* surface() const { return surface_; }
  // The role's configure: the surface is to be width x height surface pixels (each at least 1).
  // Returns whether that is a new size.
  bool set_size(int width, int height);
  // Whether the surface has a size (its role's first configure came).
  bool has_size() const { return width_ > 0; }
  // Draws what changed since this buffer was last drawn into a free buffer, and commits it with the
  // damage of the changed rows' boxes; everything after a new size, scale or step of the drift. Does
  // nothing before the first size, and, while the compositor holds both buffers, waits for a release
  // (needs_present() stays true). Returns whether pixels were committed.
  bool present(const Frame& frame);
  // Whether a present would send something without the frame changing (a new size, a release awaited).
  bool needs_present() const;

 private:
  static void enter_output(void* data, wl_surface* surface, wl_output* output);
  static void leave_output(void* data, wl_surface* surface, wl_output* output);
  void adopt_output_scale();

  WaylandConnection& connection_;
  wl_surface* surface_ = nullptr;
  ShmBuffers buffers_;
  DriftClock drift_;
  std::optional<int> scale_limit_;
  std::optional<int64_t> placed_step_;
  Placement place_;
  const ShmBuffer* committed_ = nullptr;  // the buffer last committed, holding the frame shown
  int width_ = 0, height_ = 0;  // surface pixels, 0 before the first configure
  int buffer_scale_ = 1;        // device pixels per surface pixel
  wl_output* entered_ = nullptr;  // the output the surface was last seen entering
  bool present_waits_ = true;    // a present must send pixels even if the frame did not change
};
