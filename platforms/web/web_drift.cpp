// The drift of a web page's picture, for the page's script: the walk and corner of the desktop's
// saver modes, called from JavaScript so that the page follows the very same rule.
#include <emscripten.h>

#include <cmath>
#include <cstdint>

#include "common/drift_place.h"

extern "C" {

// The top-left corner, in device pixels, of a picture of picture_width x picture_height in an area of
// area_width x area_height after `elapsed_milliseconds` of drift (picture_corner at drift_step's step),
// packed as (x + 32768) + 65536 (y + 32768).
EMSCRIPTEN_KEEPALIVE uint32_t ecrans_drift_corner(double elapsed_milliseconds, int area_width, int area_height,
                                                  int picture_width, int picture_height) {
  const int64_t step = drift_step(static_cast<int64_t>(std::floor(elapsed_milliseconds)), drift_move_milliseconds);
  const DriftOffset corner = picture_corner(step, area_width, area_height, picture_width, picture_height);
  return static_cast<uint32_t>(corner.x + 32768) | (static_cast<uint32_t>(corner.y + 32768) << 16);
}

// The length of one move of the walk, in milliseconds.
EMSCRIPTEN_KEEPALIVE int ecrans_drift_move_milliseconds() { return static_cast<int>(drift_move_milliseconds); }

}  // extern "C"
