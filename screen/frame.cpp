// The fixed 16-colour palette of the graphics screen, and the comparison of a frame's rows with a frame shown before.
#include "frame.h"

#include <cstring>

const std::array<PaletteEntry, 16> palette{{
    {0, 0, 0},     // black
    {0, 0, 42},    // blue
    {0, 42, 0},    // green
    {0, 42, 42},   // cyan
    {42, 0, 0},    // red
    {42, 0, 42},   // magenta
    {42, 21, 0},   // brown
    {42, 42, 42},  // light grey
    {21, 21, 21},  // dark grey
    {21, 21, 63},  // light blue
    {21, 63, 21},  // light green
    {21, 63, 63},  // light cyan
    {63, 21, 21},  // light red
    {63, 21, 63},  // light magenta
    {63, 63, 21},  // yellow
    {63, 63, 63},  // white
}};

bool changed_span(const Frame& frame, const Frame& shown, int y, int& first, int& last) {
  const uint8_t* now = &frame.pixels[y * frame_width];
  const uint8_t* before = &shown.pixels[y * frame_width];
  if (std::memcmp(now, before, frame_width) == 0) return false;
  // Eight pixels at a time, then one at a time; the row width is a multiple of eight.
  const auto eight_equal = [&](int x) {
    uint64_t a, b;
    std::memcpy(&a, now + x, 8);
    std::memcpy(&b, before + x, 8);
    return a == b;
  };
  first = 0;
  while (eight_equal(first)) first += 8;
  while (now[first] == before[first]) ++first;
  last = frame_width - 8;
  while (eight_equal(last)) last -= 8;
  last += 7;
  while (now[last] == before[last]) --last;
  return true;
}
