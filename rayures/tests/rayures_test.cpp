// Tests of the barcode clock on the simulated platform: the frame, the stripes, the passes and the end.
#include "rayures.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "clock.h"
#include "ean13_left_codes.h"
#include "frame_check.h"
#include "mask_text.h"
#include "random.h"
#include "scratch_drive.h"
#include "simulated/simulated.h"
#include "runners.h"

namespace {

const std::filesystem::path drive_c = ECRANS_BUILD_DRIVE_C;

struct GuardBar {
  int x1, x2;
};
constexpr std::array<GuardBar, 12> guard_bars = {{{65, 70},   {75, 80},   {160, 165}, {175, 180},
                                                  {265, 270}, {275, 280}, {360, 365}, {370, 375},
                                                  {460, 465}, {470, 475}, {560, 565}, {570, 575}}};

// The colour of each stripe in drawing order (the 15 right-hand stripes, then the 14 left-hand ones),
// from the generator seeded with the seconds counter of the start: white (15) x floor(2.9 x r), black
// for 0 and white for 15 and for 30.
std::vector<uint8_t> stripe_colours(TimeOfDay start) {
  Random random;
  seed_random(random, static_cast<double>(seconds_counter(start)));
  std::vector<uint8_t> colours;
  for (int i = 0; i < 29; ++i) {
    const double r = next_random(random);
    const double product = 15 * std::floor(2.9f * r);
    colours.push_back(product == 0 ? colour::black : colour::white);
  }
  return colours;
}

void paint(Frame& frame, int x1, int x2, int y1, int y2, uint8_t colour) {
  for (int y = y1; y <= y2; ++y) {
    for (int x = x1; x <= x2; ++x) frame.at(x, y) = colour;
  }
}

// A text drawn with the font alone on a fresh screen.
struct Label {
  std::string text;
  int16_t x;
};
Frame labels_alone(const std::vector<Label>& labels) {
  SimulatedPlatform platform({0, 0, 0, 0}, {0, 0, 1, 0}, {});
  Machine machine(platform, "rayures", drive_c);
  set_graphics_screen(machine.screen);
  open_font(machine, "c:\\arial.vlf", 1);
  for (const Label& label : labels) draw_mask_text(machine, label.text, label.x, 435, colour::white, 1);
  return machine.screen.frame;
}

// What the digit area shows: six characters HH MM S S, a space for a group never drawn, and whether
// the seconds tens were drawn after the seconds units (then they decide column 415).
struct Shown {
  std::string digits;
  bool seconds_tens_last;
};

// Paints a digit's modules over the columns it decides.
void paint_digit(Frame& frame, char digit, int x0, int from, int to) {
  if (digit == ' ') return;
  for (int x = from; x <= to; ++x) {
    const int module = std::min(7, (x - x0) / 5 + 1);
    paint(frame, x, x, 10, 430, ean13_left_codes[digit - '0'][module - 1] == '1' ? colour::white : colour::black);
  }
}

// The whole picture from the layout rules: guard bars, stripes, digits and, with a font, the letters and
// the digits' labels.
Frame expected_picture(TimeOfDay start, const Shown& shown, bool with_text = true) {
  Frame frame{};
  for (const GuardBar& bar : guard_bars) paint(frame, bar.x1, bar.x2, 10, 470, colour::white);
  const std::vector<uint8_t> colours = stripe_colours(start);
  // Each stripe shows five columns, the next stripe taking its sixth; the last one of a field shows
  // all six (column 160 is the last left stripe's, not the guard bar's).
  for (int i = 0; i < 15; ++i) paint(frame, 480 + 5 * i, 484 + 5 * i + (i == 14), 10, 470, colours[i]);
  for (int i = 0; i < 14; ++i) paint(frame, 90 + 5 * i, 94 + 5 * i + (i == 13), 10, 470, colours[15 + i]);

  const std::string& d = shown.digits;
  paint_digit(frame, d[0], 190, 190, 225);  // the hours tens are drawn after the units
  paint_digit(frame, d[1], 225, 226, 260);
  paint_digit(frame, d[2], 285, 285, 319);  // the minutes units are drawn after the tens
  paint_digit(frame, d[3], 320, 320, 355);
  const bool tens_take_415 = d[4] != ' ' && shown.seconds_tens_last;
  paint_digit(frame, d[4], 380, 380, tens_take_415 ? 415 : 414);
  paint_digit(frame, d[5], 415, tens_take_415 ? 416 : 415, 450);

  if (!with_text) return frame;
  std::vector<Label> labels = {{"F", 35}, {"M", 590}};
  constexpr std::array<int16_t, 6> label_x = {200, 235, 295, 330, 390, 425};
  for (size_t i = 0; i < 6; ++i) {
    if (d[i] != ' ') labels.push_back({std::string(1, d[i]), label_x[i]});
  }
  const Frame text = labels_alone(labels);
  for (size_t p = 0; p < frame.pixels.size(); ++p) {
    if (text.pixels[p] != colour::black) frame.pixels[p] = text.pixels[p];
  }
  return frame;
}

SimulatedRun run(TimeOfDay start, TimeOfDay until, std::vector<ScriptedKey> keys = {}) {
  return run_simulated(run_rayures, "rayures", drive_c, start, until, std::move(keys));
}

class RayuresTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    // Every label check below is only as strong as the font: each label must light pixels.
    for (const char* text : {"F", "M", "0", "1", "2", "3", "4", "5", "6", "7", "8", "9"}) {
      const Frame alone = labels_alone({{text, 300}});
      ASSERT_NE(std::count(alone.pixels.begin(), alone.pixels.end(), colour::white), 0) << "no pixels for " << text;
    }
  }
};

TEST_F(RayuresTest, StartUpDrawsGuardBarsStripesAndLettersOnly) {
  for (const TimeOfDay start : {TimeOfDay{10, 0, 30, 0}, TimeOfDay{12, 0, 0, 50}, TimeOfDay{18, 30, 7, 37},
                                TimeOfDay{0, 0, 0, 0}}) {
    SCOPED_TRACE("start " + std::to_string(to_hundredths(start)));
    const std::vector<uint8_t> colours = stripe_colours(start);
    ASSERT_NE(std::count(colours.begin(), colours.end(), colour::black), 0);
    ASSERT_NE(std::count(colours.begin(), colours.end(), colour::white), 0);
    const SimulatedRun started = run(start, from_hundredths(to_hundredths(start) + 5));
    ASSERT_FALSE(started.ended);
    EXPECT_TRUE(frame_matches(started.frame, expected_picture(start, {"      ", false})));
  }
}

TEST_F(RayuresTest, TwoRunsStartedAtTheSameHundredthShowTheSameStripes) {
  const TimeOfDay start{9, 41, 17, 23};
  const SimulatedRun first = run(start, {9, 41, 17, 30});
  const SimulatedRun second = run(start, {9, 41, 17, 30});
  EXPECT_TRUE(frame_matches(first.frame, expected_picture(start, {"      ", false})));
  EXPECT_TRUE(frame_matches(first.frame, second.frame));
  // A start one second later seeds differently; its stripes are those computed for it.
  const TimeOfDay later{9, 41, 18, 23};
  ASSERT_NE(stripe_colours(start), stripe_colours(later));
  EXPECT_TRUE(frame_matches(run(later, {9, 41, 18, 30}).frame, expected_picture(later, {"      ", false})));
}

TEST_F(RayuresTest, ColumnOneHundredSixtyTakesTheLastLeftStripe) {
  // A start whose last left stripe is black, so that it differs from the guard bar beside it.
  const TimeOfDay start{10, 0, 29, 0};
  ASSERT_EQ(stripe_colours(start).back(), colour::black);
  const SimulatedRun started = run(start, {10, 0, 29, 10});
  for (int y = 10; y <= 470; ++y) {
    ASSERT_EQ(started.frame.at(160, y), colour::black) << "y " << y;
    ASSERT_EQ(started.frame.at(161, y), colour::white) << "y " << y;
  }
}

TEST_F(RayuresTest, PassesDrawTheDigitsOfTheReadingTakenBeforeTheWait) {
  struct Case {
    TimeOfDay start, until;
    Shown shown;
  };
  const Case cases[] = {
      // Nothing before the seconds units first change.
      {{10, 0, 30, 0}, {10, 0, 30, 50}, {"      ", false}},
      // The first pass draws all six digits, the seconds tens last.
      {{10, 0, 30, 0}, {10, 0, 30, 60}, {"100030", true}},
      {{12, 34, 56, 0}, {12, 34, 56, 51}, {"123456", true}},
      // 07:58:49.70 reads 07:58:50; the pass draws that reading at 07:58:50.50.
      {{7, 58, 49, 70}, {7, 58, 50, 51}, {"075850", true}},
      // A later pass with unchanged seconds tens leaves column 415 to the seconds units.
      {{10, 0, 30, 0}, {10, 0, 31, 60}, {"100031", false}},
      {{10, 0, 30, 0}, {10, 0, 39, 60}, {"100039", false}},
      // A change of the seconds tens redraws them after the units.
      {{10, 0, 30, 0}, {10, 0, 40, 60}, {"100040", true}},
      // A minute change redraws minutes and hours.
      {{10, 0, 30, 0}, {10, 1, 0, 60}, {"100100", true}},
      {{10, 59, 58, 0}, {11, 0, 0, 60}, {"110000", true}},
      // The last half second of the day reads 24:00:00; midnight reads 00:00:00, the same units digit,
      // so the pass waits for 00:00:01.
      {{23, 59, 59, 60}, {0, 0, 0, 49}, {"      ", false}},
      {{23, 59, 59, 60}, {0, 0, 0, 60}, {"240000", true}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("start " + std::to_string(to_hundredths(c.start)) + ", until " +
                 std::to_string(to_hundredths(c.until)));
    const SimulatedRun r = run(c.start, c.until);
    ASSERT_FALSE(r.ended);
    EXPECT_TRUE(frame_matches(r.frame, expected_picture(c.start, c.shown)));
  }
}

TEST_F(RayuresTest, NeighbouringDigitsShareOneColumn) {
  const TimeOfDay start{10, 0, 30, 0};
  const auto column = [](const Frame& frame, int x) {
    for (int y = 11; y <= 430; ++y) EXPECT_EQ(frame.at(x, y), frame.at(x, 10)) << "x " << x << ", y " << y;
    return frame.at(x, 10);
  };
  // Every digit's module 1 is a space and its module 7 a bar, so the shared column shows who drew last.
  const Frame first = run(start, {10, 0, 30, 60}).frame;
  EXPECT_EQ(column(first, 225), colour::white);  // module 7 of the hours tens
  EXPECT_EQ(column(first, 320), colour::black);  // module 1 of the minutes units
  EXPECT_EQ(column(first, 415), colour::white);  // module 7 of the seconds tens
  const Frame second = run(start, {10, 0, 31, 60}).frame;
  EXPECT_EQ(column(second, 415), colour::black);  // module 1 of the seconds units
}

TEST_F(RayuresTest, AnotherKeyEndsTheWaitAndRedrawsOnlyTheSecondsUnits) {
  const TimeOfDay start{10, 0, 30, 0};
  // A key in the first wait: the first pass draws everything at once.
  const std::vector<ScriptedKey> early = {{{10, 0, 30, 20}, "a"}};
  EXPECT_TRUE(frame_matches(run(start, {10, 0, 30, 21}, early).frame, expected_picture(start, {"100030", true})));
  // The next pass reads 10:00:30 again and waits for 10:00:31, then redraws only the seconds units.
  EXPECT_TRUE(frame_matches(run(start, {10, 0, 30, 50}, early).frame, expected_picture(start, {"100030", true})));
  EXPECT_TRUE(frame_matches(run(start, {10, 0, 30, 51}, early).frame, expected_picture(start, {"100030", false})));

  // A function key (two characters) in the middle of a second: the pass that read 10:00:31 draws it
  // at once instead of at 10:00:31.50.
  const std::vector<ScriptedKey> f1 = {{{10, 0, 31, 0}, std::string("\0;", 2)}};
  EXPECT_TRUE(frame_matches(run(start, {10, 0, 31, 0}, f1).frame, expected_picture(start, {"100030", true})));
  const SimulatedRun after_key = run(start, {10, 0, 31, 1}, f1);
  ASSERT_FALSE(after_key.ended);
  EXPECT_TRUE(frame_matches(after_key.frame, expected_picture(start, {"100031", false})));
  EXPECT_TRUE(frame_matches(run(start, {10, 0, 32, 51}, f1).frame, expected_picture(start, {"100032", false})));
}

TEST_F(RayuresTest, EscEndsTheProgramAfterTheSecondsUnits) {
  // Esc in the wait of the pass that read 10:01:00: its seconds units are drawn, but neither the new
  // seconds tens nor the new minutes.
  const TimeOfDay start{10, 0, 58, 0};
  const SimulatedRun ended = run(start, {10, 2, 0, 0}, {{{10, 1, 0, 20}, "\x1b"}});
  ASSERT_TRUE(ended.ended);
  EXPECT_EQ(ended.outcome.status, 0);
  EXPECT_EQ(to_hundredths(ended.at), to_hundredths({10, 1, 0, 20}));
  EXPECT_TRUE(frame_matches(ended.frame, expected_picture(start, {"100050", false})));

  // Esc in the first wait: only the seconds units ever appear.
  const SimulatedRun at_once = run(start, {10, 2, 0, 0}, {{{10, 0, 58, 10}, "\x1b"}});
  ASSERT_TRUE(at_once.ended);
  EXPECT_EQ(at_once.outcome.status, 0);
  EXPECT_EQ(to_hundredths(at_once.at), to_hundredths({10, 0, 58, 10}));
  EXPECT_TRUE(frame_matches(at_once.frame, expected_picture(start, {"     8", false})));
}

TEST_F(RayuresTest, EndsOnePassAfterTheFifteenthMinuteRedraw) {
  // Started at 10:00:30 the first pass and the passes reading 10:01:00 ... 10:14:00 redraw the minutes
  // fifteen times; the pass reading 10:14:01 (read at 10:14:00.50) ends when 10:14:02 shows, at 10:14:01.50.
  const TimeOfDay start{10, 0, 30, 0};
  const SimulatedRun still_running = run(start, {10, 14, 1, 50});
  EXPECT_FALSE(still_running.ended);
  const SimulatedRun ended = run(start, {10, 20, 0, 0});
  ASSERT_TRUE(ended.ended);
  EXPECT_EQ(ended.outcome.status, 0);
  EXPECT_EQ(to_hundredths(ended.at), to_hundredths({10, 14, 1, 50}));
  EXPECT_TRUE(frame_matches(ended.frame, expected_picture(start, {"101401", false})));
}

TEST_F(RayuresTest, AMissingFontLeavesTheLabelsInvisible) {
  const ScratchDrive empty_drive;
  const TimeOfDay start{10, 0, 30, 0};
  const SimulatedRun r = run_simulated(run_rayures, "rayures", empty_drive.path(), start, {10, 0, 30, 60});
  ASSERT_FALSE(r.ended);
  EXPECT_TRUE(std::filesystem::exists(empty_drive.path() / "arial.vlf"));
  EXPECT_TRUE(frame_matches(r.frame, expected_picture(start, {"100030", true}, false)));
}

}  // namespace
