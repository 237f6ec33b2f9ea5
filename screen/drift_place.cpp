// The drifting picture's place in a window: the step from the clock, the corner from the room.
#include "drift_place.h"

#include <algorithm>
#include <cstdlib>

#include "failure.h"
#include "window_settings.h"

namespace {

// The centred corner along one direction, or the drifted one when the walk gave one.
int corner_along(int area, int picture, std::optional<int> drifted) {
  // A picture larger than the area stays centred even while drifting, with a negative corner: area
  // 300 and picture 320 give -10.
  if (area <= picture || !drifted) return (area - picture) / 2;
  return *drifted;
}

}  // namespace

int64_t drift_step(int64_t elapsed_milliseconds, int64_t move_milliseconds) {
  // Whole steps only: 2500 ms at 1000 ms a move is step 2. The lower bound of 1 on the divisor
  // prevents a division by zero.
  return std::max<int64_t>(elapsed_milliseconds, 0) / std::max<int64_t>(move_milliseconds, 1);
}

DriftOffset picture_corner(std::optional<int64_t> step, int area_width, int area_height, int picture_width,
                           int picture_height) {
  // Room is clamped to 0 so that drift_offset never gets a negative range; corner_along then
  // centres that direction by itself.
  const int room_width = std::max(area_width - picture_width, 0), room_height = std::max(area_height - picture_height, 0);
  std::optional<DriftOffset> drifted;
  if (step) drifted = drift_offset(*step, room_width, room_height);
  return {corner_along(area_width, picture_width, drifted ? std::optional<int>(drifted->x) : std::nullopt),
          corner_along(area_height, picture_height, drifted ? std::optional<int>(drifted->y) : std::nullopt)};
}

DriftClock::DriftClock(bool on) : on_(on), start_(std::chrono::steady_clock::now()) {
  const char* text = std::getenv("ECRANS_DRIFT_STEP_MS");
  // With drifting off the variable is not even read, so a malformed value fails only when the
  // clock is on.
  if (!on || text == nullptr || *text == '\0') return;
  const std::optional<uint64_t> milliseconds = read_decimal(text);
  // The range is tested while the value is still unsigned, so the later cast to int64_t cannot
  // change it.
  if (!milliseconds || *milliseconds == 0 || *milliseconds > static_cast<uint64_t>(drift_move_milliseconds) * 1440) {
    fail("ECRANS_DRIFT_STEP_MS must be a whole number of milliseconds from 1 to 86400000");
  }
  move_milliseconds_ = static_cast<int64_t>(*milliseconds);
}

std::optional<int64_t> DriftClock::step() const {
  // No step, as opposed to step 0, is what makes picture_corner centre the picture.
  if (!on_) return std::nullopt;
  // The steady clock never goes back, so setting the system time does not make the picture jump.
  const auto elapsed = std::chrono::steady_clock::now() - start_;
  return drift_step(std::chrono::duration_cast<std::chrono::milliseconds>(elapsed).count(), move_milliseconds_);
}
