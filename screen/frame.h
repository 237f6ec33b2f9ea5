// The 640x480 frame of colour indices and the 16-colour palette every backend shows.
#pragma once

#include <array>
#include <cstdint>

#include "colours.h"

constexpr int frame_width = 640;
constexpr int frame_height = 480;

// One colour index (0-15) per pixel, row by row from the top left.
struct Frame {
  std::array<uint8_t, frame_width * frame_height> pixels{};

  uint8_t at(int x, int y) const { return pixels[y * frame_width + x]; }
  uint8_t& at(int x, int y) { return pixels[y * frame_width + x]; }
};

// Red, green and blue of each colour index on the 0-63 scale, indexed by the names of colours.h.
struct PaletteEntry {
  uint8_t red, green, blue;
};
extern const std::array<PaletteEntry, 16> palette;

// Whether row y (0 to 479) of `frame` differs from that row of `shown`; when it does, `first` and
// `last` are the first and last columns that differ.
bool changed_span(const Frame& frame, const Frame& shown, int y, int& first, int& last);

// A 0-63 palette level as an 8-bit channel (0, 21, 42, 63 become 0, 85, 170, 255).
constexpr uint8_t channel_8bit(uint8_t level) { return static_cast<uint8_t>(level * 255 / 63); }
