// The SDL backend's presenting: the frame scaled, letterboxed or shrunk into a window's surface,
// only what changed.
#pragma once

#include <SDL_rect.h>
#include <SDL_surface.h>
#include <SDL_video.h>

#include <array>
#include <cstdint>
#include <optional>

#include "common/drift_place.h"
#include "common/scaled_row.h"
#include "frame.h"

// Keeps the frame as last shown in one window and sends the window only what changed since.
class SurfacePresenter {
 public:
  // Shows what changed since the last present, in bands of text-row height: in each band the changed
  // pixels of each changed row are converted, and the box around them is updated in the window, so
  // that a moving diagonal line costs little more than its own pixels. After redraw_everything(), a
  // new or resized surface, or on the first call, everything, the letterbox cleared black. Returns
  // whether pixels were sent. Failure "No display could be opened (...)" when SDL gives no surface.
  bool present(SDL_Window* window, const Frame& frame);
  // The next present shows everything (after an expose or a resize).
  void redraw_everything() { full_present_needed_ = true; }
  // Whether the next present shows everything.
  bool needs_redraw() const { return full_present_needed_; }
  // From now on the picture drifts as `drift` says (it stays centred until this is called): each move
  // of the walk presents everything at the new place.
  void start_drift(const DriftClock& drift) { drift_ = drift; }

 private:
  void adopt_surface(SDL_Surface* surface);
  SDL_Rect convert_shrunk(const Frame& frame);
  SDL_Rect convert(const Frame& frame, int left, int top, int right, int bottom);

  SDL_Surface* surface_ = nullptr;
  int surface_width_ = 0, surface_height_ = 0;
  int scale_ = 1, offset_x_ = 0, offset_y_ = 0;
  int shrunk_width_ = 0, shrunk_height_ = 0;  // the shrunk picture in a surface smaller than the frame
  int bytes_per_pixel_ = 4;
  ColourBytes colour_bytes_{};
  Frame shown_;  // the frame as last presented
  bool full_present_needed_ = true;
  DriftClock drift_;                      // off until started
  std::optional<int64_t> shown_step_;     // the walk's step of the last present

};
