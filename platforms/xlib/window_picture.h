// The Xlib backend's presenting into one window: the picture as an image of its own size (in shared
// memory where the server offers it), the border around it filled by the server.
#pragma once

#include <X11/Xlib.h>
#include <X11/extensions/XShm.h>

#include <array>
#include <optional>
#include <string>

#include "common/drift_place.h"
#include "frame.h"
#include "common/saver_pixels.h"
#include "x_errors.h"

// The frame as shown in one X11 window at the largest integer scale that fits (at most a limit, when
// one is given), or shrunk in a window smaller than the frame, on black, centred or drifting. The
// image holds the picture alone: its memory is that of the scaled (or shrunk) picture, never of the
// window around it, which the server fills black.
class WindowPicture {
 public:
  // For `window` with these attributes (visual, depth, colour map, size), on a connection whose errors
  // `watch` takes. Failure `colours_refusal` when the visual cannot show the 16 colours.
  WindowPicture(Display* display, Window window, const XWindowAttributes& attributes, XErrorWatch& watch,
                std::optional<int> scale_limit, const std::string& colours_refusal);
  WindowPicture(const WindowPicture&) = delete;
  WindowPicture& operator=(const WindowPicture&) = delete;
  // Gives the image back (the connection must still be open).
  ~WindowPicture();

  // The window now has this size (from a ConfigureNotify); a new size presents everything next.
  void resize(int width, int height);
  // The next present shows everything (after an expose).
  void redraw_everything() { full_present_needed_ = true; }
  bool needs_redraw() const { return full_present_needed_; }
  // From now on the picture drifts as `drift` says (it stays centred until this is called).
  void start_drift(const DriftClock& drift) { drift_ = drift; }
  Window window() const { return window_; }

  // Sends what changed since the last present, in bands of text-row height (one image request per
  // band, around the changed pixels of its rows); after an expose, a resize, a move of the drift or
  // on the first call, everything, with the border filled black. Only flushed, never waited for: the
  // server's answers would wake the program. Returns whether pixels were sent. Failure "Out of
  // memory" when the image cannot be had; the same size is then not tried again, and nothing is
  // drawn until the window's size changes.
  bool present(const Frame& frame);

 private:
  void choose_colours(Colormap colormap, const std::string& colours_refusal);
  void make_image(int width, int height);
  bool attach_shared_memory();
  void drop_image();
  void fill_border();
  void put(const Box& box);

  Display* const display_;
  const Window window_;
  Visual* const visual_;
  const int depth_;
  XErrorWatch& watch_;
  const std::optional<int> scale_limit_;
  GC gc_ = nullptr;
  int width_ = 0, height_ = 0;  // the window's size as last told
  std::array<unsigned long, 16> pixel_values_{};
  ColourBytes colour_bytes_{};

  bool use_shm_ = false;
  bool shm_attached_ = false;
  XShmSegmentInfo shm_{};
  XImage* image_ = nullptr;  // the picture's pixels, or none
  std::optional<Box> refused_image_;  // the picture size whose image could not be had
  Placement place_;
  std::optional<int64_t> place_step_;  // the drift's step that place_ is for
  bool placed_ = false;                // place_ is for the window's current size
  DriftClock drift_;
  Frame shown_;  // the frame as last presented
  bool full_present_needed_ = true;
};
