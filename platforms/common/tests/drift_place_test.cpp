// Tests of the drifting picture's place in a window: the step from the elapsed time, the corner in the
// room, and the test-only length of a move.
#include "common/drift_place.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <set>
#include <utility>

#include "failure_of.h"

namespace {

TEST(DriftStep, OneStepPerWholeMoveFromTheStart) {
  const std::pair<int64_t, int64_t> cases[] = {
      {0, 0}, {59'999, 0}, {60'000, 1}, {119'999, 1}, {3'600'000, 60}, {-5, 0},  // a clock read early counts as 0
  };
  for (const auto& [elapsed, step] : cases) EXPECT_EQ(drift_step(elapsed, drift_move_milliseconds), step) << elapsed;
  EXPECT_EQ(drift_step(2'500, 1'000), 2);
}

TEST(PictureCorner, CentredWithoutAStep) {
  struct Case {
    int area_width, area_height, picture_width, picture_height, x, y;
  };
  const Case cases[] = {
      {1400, 1000, 1280, 960, 60, 20}, {1280, 1024, 1280, 960, 0, 32}, {641, 481, 640, 480, 0, 0},
      {300, 100, 133, 100, 83, 0},     {600, 400, 640, 480, -20, -40},  // larger than the area: centred over it
  };
  for (const Case& c : cases) {
    const DriftOffset corner = picture_corner(std::nullopt, c.area_width, c.area_height, c.picture_width, c.picture_height);
    EXPECT_EQ(corner.x, c.x) << c.area_width << "x" << c.area_height;
    EXPECT_EQ(corner.y, c.y) << c.area_width << "x" << c.area_height;
  }
}

// Over a whole period the corner visits the places of the walk in the room the area leaves, always
// keeping the picture inside the area, and stays put along a direction the picture fills.
TEST(PictureCorner, WalksTheRoomTheAreaLeavesAndStaysWhereThePictureFills) {
  struct Case {
    int area_width, area_height, picture_width, picture_height;
    size_t xs, ys;  // how many different columns and rows the corner takes
  };
  const Case cases[] = {
      {1400, 1000, 1280, 960, 31, 11},  // 120 x 40 pixels of room, a place every 4 pixels
      {1280, 1024, 1280, 960, 1, 17},   // fills the width: only up and down
      {1280, 960, 1280, 960, 1, 1},     // fills the area: never moves
      {600, 400, 640, 480, 1, 1},       // larger than the area: never moves
  };
  for (const Case& c : cases) {
    const int room_width = std::max(c.area_width - c.picture_width, 0);
    const int room_height = std::max(c.area_height - c.picture_height, 0);
    const DriftOffset centred = picture_corner(std::nullopt, c.area_width, c.area_height, c.picture_width, c.picture_height);
    std::set<int> xs, ys;
    for (int64_t step = 0; step < 1000; ++step) {
      const DriftOffset corner = picture_corner(step, c.area_width, c.area_height, c.picture_width, c.picture_height);
      xs.insert(corner.x);
      ys.insert(corner.y);
      if (room_width > 0) {
        EXPECT_TRUE(corner.x >= 0 && corner.x <= room_width) << "step " << step << " x " << corner.x;
      } else {
        EXPECT_EQ(corner.x, centred.x);
      }
      if (room_height > 0) {
        EXPECT_TRUE(corner.y >= 0 && corner.y <= room_height) << "step " << step << " y " << corner.y;
      } else {
        EXPECT_EQ(corner.y, centred.y);
      }
    }
    EXPECT_EQ(xs.size(), c.xs) << c.area_width << "x" << c.area_height;
    EXPECT_EQ(ys.size(), c.ys) << c.area_width << "x" << c.area_height;
  }
  // The walk's start in a room of 120 x 40 is the centred place.
  const DriftOffset start = picture_corner(0, 1400, 1000, 1280, 960);
  EXPECT_EQ(start.x, 60);
  EXPECT_EQ(start.y, 20);
}

// Sets an environment variable for the life of the object, then unsets it.
struct ScopedVariable {
  ScopedVariable(const char* name, const char* value) : name(name) { setenv(name, value, 1); }
  ~ScopedVariable() { unsetenv(name); }
  const char* name;
};

TEST(DriftClock, OffHasNoStepAndOnStartsAtTheFirst) {
  EXPECT_FALSE(DriftClock().step().has_value());
  EXPECT_FALSE(DriftClock(false).step().has_value());
  const DriftClock on(true);
  ASSERT_TRUE(on.step().has_value());
  EXPECT_EQ(*on.step(), 0);
}

// The wait until the next step is never 0 (a wait of 0 would spin) and never more than one move.
TEST(DriftClock, TheNextStepComesWithinOneMove) {
  EXPECT_FALSE(DriftClock().milliseconds_to_next_step().has_value());
  const ScopedVariable variable("ECRANS_DRIFT_STEP_MS", "86400000");
  const DriftClock day(true);
  const std::optional<int64_t> wait = day.milliseconds_to_next_step();
  ASSERT_TRUE(wait.has_value());
  EXPECT_LE(*wait, 86'400'000);
  EXPECT_GT(*wait, 86'400'000 - 60'000);  // the test does not take a minute to get here
  const ScopedVariable short_move("ECRANS_DRIFT_STEP_MS", "1");
  const DriftClock fast(true);
  for (int i = 0; i < 1000; ++i) EXPECT_EQ(fast.milliseconds_to_next_step(), 1);
}

TEST(DriftClock, TheTestMoveLengthIsAWholeNumberOfMilliseconds) {
  for (const char* refused : {"0", "abc", " 5", "+5", "05", "86400001", "99999999999999999999"}) {
    const ScopedVariable variable("ECRANS_DRIFT_STEP_MS", refused);
    EXPECT_EQ(failure_of([] { DriftClock drift(true); }),
              "ECRANS_DRIFT_STEP_MS must be a whole number of milliseconds from 1 to 86400000")
        << refused;
    EXPECT_EQ(failure_of([] { DriftClock drift(false); }), "no failure") << "off, " << refused;
  }
  const ScopedVariable variable("ECRANS_DRIFT_STEP_MS", "1");
  const DriftClock fast(true);
  const int64_t first = *fast.step();
  // A move of a millisecond: the step grows as time passes (bounded, so a stalled clock fails).
  int64_t later = first;
  for (int spin = 0; spin < 100'000'000 && later == first; ++spin) later = *fast.step();
  EXPECT_GT(later, first);
}

}  // namespace
