// Tests of where a drifting picture lies after a time in an area: a move per whole minute, from the middle.
#include "drift.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace {

struct PlaceCase {
  int64_t elapsed_milliseconds;
  int x, y;
};

// A monitor of 1920 x 1080 holds the frame at scale 2 (1280 x 960): a room of 640 x 120, places 4
// pixels apart, 161 across and 31 down. The walk starts in the middle (320, 60); the middle row is an
// odd one, swept from right to left, so the first move goes 4 pixels left.
TEST(DriftPlace, ThePictureMovesOnceAWholeMinuteHasPassedFromTheMiddleOfTheRoom) {
  const PlaceCase cases[] = {
      {-5'000, 320, 60}, {0, 320, 60}, {59'999, 320, 60}, {60'000, 316, 60}, {119'999, 316, 60}, {120'000, 312, 60},
  };
  for (const PlaceCase& c : cases) {
    const DriftOffset at = drift_place(c.elapsed_milliseconds, 1920, 1080, 1280, 960);
    EXPECT_EQ(at.x, c.x) << c.elapsed_milliseconds << " ms";
    EXPECT_EQ(at.y, c.y) << c.elapsed_milliseconds << " ms";
  }
}

TEST(DriftPlace, ThePictureStaysInsideItsAreaAndMovesOneStrideAlongOneAxisAMinute) {
  DriftOffset before = drift_place(0, 1366, 768, 640, 480);
  for (int minute = 1; minute < 3000; ++minute) {
    const DriftOffset at = drift_place(int64_t{minute} * 60'000 + 30'000, 1366, 768, 640, 480);
    ASSERT_GE(at.x, 0);
    ASSERT_GE(at.y, 0);
    ASSERT_LE(at.x + 640, 1366);
    ASSERT_LE(at.y + 480, 768);
    const int moved = std::abs(at.x - before.x) + std::abs(at.y - before.y);
    ASSERT_TRUE(moved >= 1 && moved < 2 * drift_stride) << "minute " << minute;
    ASSERT_TRUE(at.x == before.x || at.y == before.y) << "minute " << minute;
    before = at;
  }
}

// A picture that fills its area, or is larger than it (the preview shrinks it instead), stays put.
TEST(DriftPlace, WithoutRoomThePictureStaysAtTheCorner) {
  for (const int64_t elapsed : {0, 60'000, 3'600'000}) {
    EXPECT_EQ(drift_place(elapsed, 640, 480, 640, 480).x, 0);
    EXPECT_EQ(drift_place(elapsed, 152, 114, 640, 480).y, 0);
  }
}

}  // namespace
