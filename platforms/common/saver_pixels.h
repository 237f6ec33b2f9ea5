// The frame as the pixels of a window's image: where the picture lies, its colours' bytes, changed rows.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

#include "frame.h"
#include "scaled_row.h"

// An image's memory in the window's own pixel format: `height` rows of `bytes_per_line` bytes, each
// pixel `bytes_per_pixel` bytes (1 to 4).
struct PixelImage {
  uint8_t* data;
  int width, height, bytes_per_line, bytes_per_pixel;
};

// Where the picture lies in a window: the scale and top-left corner of the frame, or, in a window
// smaller than the frame, the size and corner of the frame shrunk by dropping rows and columns.
struct Placement {
  int scale = 1, x = 0, y = 0;
  int shrunk_width = 0, shrunk_height = 0;  // 0 when not shrunk
};

// The largest integer scale that fits a window of at least 640 x 480, at most `scale_limit` when one
// is given (at least 1); in a smaller window (in either direction) the frame shrunk to the largest size
// of its shape that fits, at least 1 x 1. Centred, or, at a step of the drift, where picture_corner
// puts it in the room the window leaves.
Placement place_picture(int width, int height, std::optional<int64_t> drift_step = std::nullopt,
                        std::optional<int> scale_limit = std::nullopt);

// The pixel value of a colour in a TrueColor visual with these channel masks (a mask of 0 gives 0).
unsigned long true_colour_pixel(uint8_t red, uint8_t green, uint8_t blue, unsigned long red_mask,
                                unsigned long green_mask, unsigned long blue_mask);

// Each colour index's pixel bytes in the image: the low `bytes_per_pixel` bytes of its pixel value,
// lowest first when `lowest_first`, else highest first.
ColourBytes colour_bytes(const std::array<unsigned long, 16>& pixel_values, int bytes_per_pixel, bool lowest_first);

// A rectangle of the image, in image pixels.
struct Box {
  int x, y, width, height;
};

// Writes into the image the frame pixels that differ from `shown`, placed as `place` says, copies them
// into `shown` and returns the boxes to send: in each band of 16 frame rows, one around its changed
// pixels (in a shrunk picture, the whole picture when anything changed). With `everything`, the whole
// image is written (black around the picture) and the one box is the whole image. Writes nothing
// outside the image when `place` is place_picture's for the image's size.
std::vector<Box> convert_changes(const Frame& frame, Frame& shown, const PixelImage& image, const Placement& place,
                                 const ColourBytes& colours, bool everything);
