// Tests of comparing a frame's rows with the frame shown before: which rows changed and between which columns.
#include "frame.h"

#include <gtest/gtest.h>

namespace {

TEST(ChangedSpan, FindsTheFirstAndLastDifferingColumnsOfARow) {
  // Columns at the row's ends, inside and across the eight-pixel groups the comparison steps by.
  const struct {
    int first, last;
  } cases[] = {{0, 0}, {639, 639}, {0, 639}, {7, 8}, {8, 15}, {3, 3}, {100, 531}, {632, 633}};
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.first << "-" << c.last);
    const Frame shown;
    Frame frame;
    frame.at(c.first, 200) = colour::white;
    frame.at(c.last, 200) = colour::light_red;
    int first = -1, last = -1;
    EXPECT_TRUE(changed_span(frame, shown, 200, first, last));
    EXPECT_EQ(first, c.first);
    EXPECT_EQ(last, c.last);
    // The rows beside it are unchanged.
    EXPECT_FALSE(changed_span(frame, shown, 199, first, last));
    EXPECT_FALSE(changed_span(frame, shown, 201, first, last));
  }
}

TEST(ChangedSpan, AnEqualRowIsUnchangedWhateverItHolds) {
  Frame frame;
  for (int x = 0; x < frame_width; ++x) frame.at(x, 0) = static_cast<uint8_t>(x % 16);
  const Frame shown = frame;
  int first = -1, last = -1;
  EXPECT_FALSE(changed_span(frame, shown, 0, first, last));
  EXPECT_FALSE(changed_span(frame, shown, frame_height - 1, first, last));
}

}  // namespace
