// Writing a row of the frame into an image at an integer scale, shared by the window platforms' presenting.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

// Each colour index's pixel in an image's format: its first bytes-per-pixel bytes, as they are stored.
using ColourBytes = std::array<std::array<uint8_t, 4>, 16>;

// Writes `count` frame pixels from `in` as a band of `scale` x `scale` squares at `out`: each pixel as
// `scale` image pixels of `bytes_per_pixel` (1 to 4) bytes from `colours` in the first image row, which
// is then copied to the `scale` - 1 rows below it, `pitch` bytes apart. Nothing is clipped.
void write_scaled_row(const uint8_t* in, int count, int scale, int bytes_per_pixel, const ColourBytes& colours,
                      uint8_t* out, size_t pitch);
