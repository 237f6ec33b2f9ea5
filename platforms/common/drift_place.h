// Where a window shows the drifting picture: the walk's step from the time since the window opened,
// and the picture's corner in the room the window leaves around it.
#pragma once

#include <chrono>
#include <cstdint>
#include <optional>

#include "drift.h"

// The length of one move of the walk: a minute.
inline constexpr int64_t drift_move_milliseconds = 60'000;

// The walk's step after `elapsed_milliseconds` (at least 0) with moves of `move_milliseconds` (at
// least 1): the number of whole moves, so the walk starts at step 0, in the middle of the room.
int64_t drift_step(int64_t elapsed_milliseconds, int64_t move_milliseconds);

// The top-left corner of a picture of picture_width x picture_height in an area of area_width x
// area_height: without a step centred (halves rounded down), else drift_offset of the step in the room
// the area leaves beyond the picture (none in a direction the picture fills or overflows, where the
// picture stays at the centred place).
DriftOffset picture_corner(std::optional<int64_t> step, int area_width, int area_height, int picture_width,
                           int picture_height);

// The drift of one window: whether it is on, and the walk's step since the window opened.
class DriftClock {
 public:
  // A drift that is off.
  DriftClock() = default;
  // A drift that is on or off, its moves counted from now, each a minute long, or as many milliseconds
  // as ECRANS_DRIFT_STEP_MS says (for tests, so that they need not wait minutes). Failure
  // "ECRANS_DRIFT_STEP_MS must be a whole number of milliseconds from 1 to 86400000" for another value.
  explicit DriftClock(bool on);

  // The walk's step now; nothing when the drift is off.
  std::optional<int64_t> step() const;

  // The milliseconds, from 1 to a move's length, until the walk's next step; nothing when the drift is
  // off.
  std::optional<int64_t> milliseconds_to_next_step() const;

 private:
  // The milliseconds since the drift started.
  int64_t elapsed_milliseconds() const;

  bool on_ = false;
  std::chrono::steady_clock::time_point start_{};
  int64_t move_milliseconds_ = drift_move_milliseconds;
};
