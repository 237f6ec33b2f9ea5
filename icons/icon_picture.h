// Icons made from a program's own picture: the 640x480 frame scaled down into a square.
#pragma once

#include <cstdint>
#include <vector>

#include "frame.h"

// The frame as a size x size icon of red, green, blue and alpha bytes, row by row from the top (size
// at least 1). The 4:3 picture spans the whole width and is centred between transparent rows; each
// icon pixel is the average, in linear light, of the frame area it covers, so thin lines stay visible.
std::vector<uint8_t> scale_to_icon(const Frame& frame, int size);
