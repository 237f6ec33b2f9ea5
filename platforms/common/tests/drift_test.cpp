// Tests of the drifting picture's walk: where it starts, how far each move goes, and that it covers the room.
#include "common/drift.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <set>
#include <utility>

namespace {

TEST(Drift, ARoomOfNothingKeepsThePictureInPlace) {
  for (const int64_t step : {0, 1, 59, 1000000}) {
    const DriftOffset at = drift_offset(step, 0, 0);
    EXPECT_EQ(at.x, 0);
    EXPECT_EQ(at.y, 0);
  }
}

TEST(Drift, ARoomAlongOneAxisIsWalkedToAndFroFromItsMiddle) {
  // 8 pixels beside a picture that fills the height: places 0, 4 and 8, starting at 4.
  const int expected_x[] = {4, 8, 4, 0, 4, 8, 4};
  for (int step = 0; step < 7; ++step) {
    const DriftOffset at = drift_offset(step, 8, 0);
    EXPECT_EQ(at.x, expected_x[step]) << "step " << step;
    EXPECT_EQ(at.y, 0) << "step " << step;
  }
  // The same below a picture that fills the width, and the middle across a room thinner than a stride.
  EXPECT_EQ(drift_offset(1, 3, 8).y, 8);
  EXPECT_EQ(drift_offset(1, 3, 8).x, 1);
}

TEST(Drift, ASmallSquareRoomIsSweptRowByRow) {
  // Places (0,0) (4,0) in the first row, (4,4) (0,4) in the second, backwards: from the middle (4,4)
  // out to (0,4), back over (4,4), (4,0) to (0,0) and out again.
  const std::pair<int, int> expected[] = {{4, 4}, {0, 4}, {4, 4}, {4, 0}, {0, 0}, {4, 0}, {4, 4}};
  for (int step = 0; step < 7; ++step) {
    const DriftOffset at = drift_offset(step, 4, 4);
    EXPECT_EQ(std::make_pair(at.x, at.y), expected[step]) << "step " << step;
  }
}

// Rooms left around a 640x480 picture: by a 1920x1080 screen at scale 2 and at scale 1, a window a
// little larger than the picture, one wider only, and one whose size is no multiple of a stride.
struct Room {
  int width, height;
};

class DriftRooms : public testing::TestWithParam<Room> {};

TEST_P(DriftRooms, EveryMoveIsShortAndAlongOneAxisAndEveryPlaceComesUp) {
  const Room room = GetParam();
  const int columns = room.width / drift_stride + 1, rows = room.height / drift_stride + 1;
  const int64_t period = 2 * (static_cast<int64_t>(columns) * rows - 1);
  std::set<std::pair<int, int>> seen;
  DriftOffset before = drift_offset(-1, room.width, room.height);
  for (int64_t step = 0; step < period; ++step) {
    const DriftOffset at = drift_offset(step, room.width, room.height);
    ASSERT_TRUE(at.x >= 0 && at.x <= room.width && at.y >= 0 && at.y <= room.height) << "step " << step;
    const int dx = std::abs(at.x - before.x), dy = std::abs(at.y - before.y);
    ASSERT_TRUE((dx == 0) != (dy == 0)) << "step " << step << ": a move along one axis";
    ASSERT_LE(dx + dy, 2 * drift_stride - 1) << "step " << step;
    seen.insert({at.x, at.y});
    before = at;
  }
  EXPECT_EQ(static_cast<int64_t>(seen.size()), static_cast<int64_t>(columns) * rows);
  EXPECT_TRUE(seen.count({0, 0}) && seen.count({room.width, room.height})) << "both far corners";
  // After a whole period the walk is where it started, near the middle.
  const DriftOffset first = drift_offset(0, room.width, room.height);
  EXPECT_EQ(drift_offset(period, room.width, room.height).x, first.x);
  EXPECT_LE(std::abs(first.x - room.width / 2), drift_stride);
  EXPECT_LE(std::abs(first.y - room.height / 2), drift_stride);
}

INSTANTIATE_TEST_SUITE_P(Cases, DriftRooms,
                         testing::Values(Room{640, 120}, Room{1280, 600}, Room{20, 12}, Room{100, 0}, Room{30, 17}));

}  // namespace
