// Drawing the frame into a Win32 window: as 8-bit bitmaps in the library's palette, at the view's
// whole scale, or shrunk into a window smaller than the frame.
#pragma once

#include <windows.h>

#include <optional>
#include <vector>

#include "common/saver_pixels.h"
#include "frame.h"

// One window the frame is shown in, and where the picture lies in it.
struct View {
  HWND window = nullptr;
  int width = 0, height = 0;  // of its client area
  Placement place;            // scaled, or shrunk in a small window, at the drift's place or centred

  // Takes the client area's new size, the picture at the drift's step (nothing: centred).
  void resize(int new_width, int new_height, std::optional<int64_t> drift_step);
};

// A frame box to present: columns left..right, rows top..bottom.
struct FrameBox {
  int left, top, right, bottom;
};

// The boxes around the pixels of `frame` that differ from `shown`, one per band of text-row height
// that holds any; none when nothing changed.
std::vector<FrameBox> changed_boxes(const Frame& frame, const Frame& shown);

// Draws box `box` of the frame at the view's scale and place into its window's context.
void draw_box(const View& view, HDC context, const Frame& frame, const FrameBox& box);

// Draws the frame shrunk into a view smaller than it, as a screen saver's preview on Linux is: of
// every frame row and column it keeps those that fall on a window pixel, evenly spread.
void draw_shrunk(const View& view, HDC context, const Frame& frame);

// Paints a whole view: the picture and black around it.
void paint_view(const View& view, HDC context, const Frame& frame);
