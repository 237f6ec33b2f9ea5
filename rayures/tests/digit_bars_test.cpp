// Tests of the digit bar patterns: module columns, shared columns, non-digits and full repaints.
#include "digit_bars.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "ean13_left_codes.h"
#include "frame_check.h"

namespace {

constexpr uint8_t background = colour::light_grey;  // a colour the bars never use, to see every write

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
      expect_column(x, ean13_left_codes[d][module - 1] == '1' ? colour::white : colour::black);
    }
    expect_column(99, background);
    expect_column(136, background);
  }
}

// Digits at origins the clock uses, column by column as their patterns give them: a column shared by
// two modules takes the right-hand module's colour, and the columns beside the digit stay as they were.
TEST_F(DigitBarsTest, DigitsAtTheClocksOriginsShowTheirColumnRuns) {
  struct Run {
    int from, to;
    uint8_t colour;
  };
  const struct {
    const char* digit;
    float origin;
    std::vector<Run> runs;
  } cases[] = {
      {"0", 415,
       {{414, 414, background},
        {415, 429, colour::black},
        {430, 439, colour::white},
        {440, 444, colour::black},
        {445, 450, colour::white},
        {451, 451, background}}},
      {"8", 190,
       {{189, 189, background},
        {190, 194, colour::black},
        {195, 204, colour::white},
        {205, 209, colour::black},
        {210, 225, colour::white},
        {226, 226, background}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string("digit ") + c.digit);
    SetUp();
    draw_digit_bars(screen, c.origin, c.digit);
    for (const Run& run : c.runs) expect_columns(run.from, run.to, run.colour);
  }
}

TEST_F(DigitBarsTest, AStringThatIsNotOneDigitPaintsTheAreaBlack) {
  for (const std::string digit : {"", " ", "a", "x", ":", "10", "0 ", "/"}) {
    SCOPED_TRACE("digit string \"" + digit + "\"");
    SetUp();
    draw_digit_bars(screen, 320, digit);
    expect_columns(320, 355, colour::black);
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
