// Tests of the screen savers' one motion threshold: a straight distance of 8 pixels, in any direction.
#include "common/saver_input.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

struct Motion {
  long dx, dy;
  bool ends;
};

TEST(SaverInput, APointerMovedFurtherThanEightPixelsEndsTheSaver) {
  const std::vector<Motion> motions = {
      {0, 0, false},  {3, 3, false},  {8, 0, false},  {0, -8, false}, {5, 6, false}, {-5, -6, false},
      {9, 0, true},   {0, -9, true},  {6, 6, true},   {-6, 6, true},  {8, 8, true},  {40, 30, true},
  };
  for (const Motion& m : motions) {
    EXPECT_EQ(passes_saver_motion(m.dx, m.dy), m.ends) << m.dx << "," << m.dy;
  }
}

}  // namespace
