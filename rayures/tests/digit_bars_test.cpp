// Tests of the digit bar patterns: module columns, shared columns, non-digits and full repaints.
#include "digit_bars.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "ean13_left_codes.h"
#include "frame_check.h"

namespace {

constexpr uint8_t background = 7;  // a colour the bars never use, to see every write

class DigitBarsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    set_graphics_screen(screen);
    fill_box(screen, Point{0, 0}, Point{639, 479}, background);
  }

  // Checks that column x holds one colour from row 10 to row 430 and is untouched on rows 9 and 431.
  void expect_column(int x, uint8_t colour) {
    for (int y = 10; y <= 430; ++y) {
      ASSERT_EQ(screen.frame.at(x, y), colour) << "x " << x << ", y " << y;
    }
    EXPECT_EQ(screen.frame.at(x, 9), background) << "x " << x;
    EXPECT_EQ(screen.frame.at(x, 431), background) << "x " << x;
  }

  void expect_columns(int from, int to, uint8_t colour) {
    for (int x = from; x <= to; ++x) expect_column(x, colour);
  }

  Screen screen;
};

TEST_F(DigitBarsTest, EveryDigitShowsItsModulesWithTheLastModuleSixColumnsWide) {
  const float origin = 100;
  for (int d = 0; d <= 9; ++d) {
    SCOPED_TRACE("digit " + std::to_string(d));
    SetUp();
    draw_digit_bars(screen, origin, std::string(1, static_cast<char>('0' + d)));
    // Module j covers x0 + 5(j - 1) .. x0 + 5j; the right-hand module decides each shared column.
    for (int x = 100; x <= 135; ++x) {
      const int module = std::min(7, (x - 100) / 5 + 1);
      expect_column(x, ean13_left_codes[d][module - 1] == '1' ? 15 : 0);
    }
    expect_column(99, background);
    expect_column(136, background);
  }
}

TEST_F(DigitBarsTest, ZeroAtOrigin415) {
  draw_digit_bars(screen, 415, "0");
  expect_columns(415, 429, 0);
  expect_columns(430, 439, 15);
  expect_columns(440, 444, 0);
  expect_columns(445, 450, 15);
  expect_column(414, background);
  expect_column(451, background);
}

TEST_F(DigitBarsTest, EightAtOrigin190) {
  draw_digit_bars(screen, 190, "8");
  expect_columns(190, 194, 0);
  expect_columns(195, 204, 15);
  expect_columns(205, 209, 0);
  expect_columns(210, 225, 15);
}

TEST_F(DigitBarsTest, AStringThatIsNotOneDigitPaintsTheAreaBlack) {
  for (const std::string digit : {"", " ", "a", "x", ":", "10", "0 ", "/"}) {
    SCOPED_TRACE("digit string \"" + digit + "\"");
    SetUp();
    draw_digit_bars(screen, 320, digit);
    expect_columns(320, 355, 0);
    expect_column(319, background);
    expect_column(356, background);
  }
}

TEST_F(DigitBarsTest, ADigitFullyRepaintsWhatWasThere) {
  draw_digit_bars(screen, 225, "0");
  const Frame alone = screen.frame;
  for (const char* before : {"8", "3", "0"}) {
    SetUp();
    draw_digit_bars(screen, 225, before);
    draw_digit_bars(screen, 225, "0");
    EXPECT_TRUE(frame_matches(screen.frame, alone)) << "after " << before;
  }
}

}  // namespace
