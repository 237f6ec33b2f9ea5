// The drifting picture's place in a window: the step from the clock, the corner from the room.
#include "drift_place.h"

#include <algorithm>
#include <cstdlib>

#include "failure.h"
#include "numbers.h"

// Both operands are clamped: a negative time counts as step 0, and a move below 1 is raised to 1
// so the division can't be by zero. With a minute's move, 119,999 / 60,000 gives step 1.
int64_t drift_step(int64_t elapsed_milliseconds, int64_t move_milliseconds) {
  return std::max<int64_t>(elapsed_milliseconds, 0) / std::max<int64_t>(move_milliseconds, 1);
}

DriftOffset picture_corner(std::optional<int64_t> step, int area_width, int area_height, int picture_width,
                           int picture_height) {
  const int room_width = std::max(area_width - picture_width, 0), room_height = std::max(area_height - picture_height, 0);
  // Both axes are worked out here, then each is kept only where the area exceeds the picture. An
  // area of 1400 x 1000 around 1280 x 960 leaves a room of 120 x 40, so without a step the corner
  // is (60, 20).
  const DriftOffset place =
      step ? drift_offset(*step, room_width, room_height) : DriftOffset{room_width / 2, room_height / 2};
  // Where the picture fills or overflows the area it stays centred, its overflow cut evenly.
  return {area_width > picture_width ? place.x : (area_width - picture_width) / 2,
          area_height > picture_height ? place.y : (area_height - picture_height) / 2};
}

DriftClock::DriftClock(bool on) : on_(on), start_(std::chrono::steady_clock::now()) {
  const char* text = std::getenv("ECRANS_DRIFT_STEP_MS");
  // A drift that is off leaves before the value is parsed, so a bad setting can fail only a drift
  // that is on.
  if (!on || text == nullptr || *text == '\0') return;
  const std::optional<uint64_t> milliseconds = read_decimal(text);
  // Zero is refused because the move length is later a divisor. The upper bound is 60,000 * 1440 =
  // 86,400,000, the number spelled out in the message, so change both together.
  if (!milliseconds || *milliseconds == 0 || *milliseconds > static_cast<uint64_t>(drift_move_milliseconds) * 1440) {
    fail("ECRANS_DRIFT_STEP_MS must be a whole number of milliseconds from 1 to 86400000");
  }
  move_milliseconds_ = static_cast<int64_t>(*milliseconds);
}

int64_t DriftClock::elapsed_milliseconds() const {
  const auto elapsed = std::chrono::steady_clock::now() - start_;
  return std::max<int64_t>(std::chrono::duration_cast<std::chrono::milliseconds>(elapsed).count(), 0);
}

std::optional<int64_t> DriftClock::step() const {
  if (!on_) return std::nullopt;
  return drift_step(elapsed_milliseconds(), move_milliseconds_);
}

std::optional<int64_t> DriftClock::milliseconds_to_next_step() const {
  if (!on_) return std::nullopt;
  // The remainder runs from 0 to one less than the move, so the wait is never 0: at 119,999 ms it
  // is 1, at 120,000 a full 60,000.
  return move_milliseconds_ - elapsed_milliseconds() % move_milliseconds_;
}
