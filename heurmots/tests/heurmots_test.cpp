// heurmots on the simulated platform: its six lines, grid and tallies, and how passes and the run end.
#include "heurmots.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "frame_check.h"
#include "mask_text.h"
#include "scratch_drive.h"
#include "simulated/simulated.h"
#include "runners.h"

namespace {

namespace fs = std::filesystem;

using Box = std::pair<int, int>;  // column i, row j

struct Line {
  std::string text;
  int16_t y;
};

// The six lines from top to bottom: hour word, hour unit, minute word and unit, second word and unit.
std::vector<Line> six_lines(const std::string& hour, const std::string& hour_unit, const std::string& minute,
                            const std::string& minute_unit, const std::string& second,
                            const std::string& second_unit) {
  return {{hour, 130}, {hour_unit, 160}, {minute, 190}, {minute_unit, 220}, {second, 250}, {second_unit, 280}};
}

// The grid area x 0 to 399 as the geometry gives it: white outlines of boxes (i, j), i and j from 1
// to 12, over x 30i to 30i + 25 and y 30j + 30 to 30j + 55, and white 24 x 24 interiors of the filled
// boxes, which may lie in column 0.
uint8_t grid_pixel(int x, int y, const std::set<Box>& filled) {
  for (const auto& [i, j] : filled) {
    if (x >= 30 * i + 1 && x <= 30 * i + 24 && y >= 30 * j + 31 && y <= 30 * j + 54) return colour::white;
  }
  for (int i = 1; i <= 12; ++i) {
    for (int j = 1; j <= 12; ++j) {
      const int left = 30 * i, right = 30 * i + 25, top = 30 * j + 30, bottom = 30 * j + 55;
      const bool inside = x >= left && x <= right && y >= top && y <= bottom;
      if (inside && (x == left || x == right || y == top || y == bottom)) return colour::white;
    }
  }
  return colour::black;
}

constexpr TimeOfDay at(int hours, int minutes, int seconds, int hundredths = 0) {
  return {hours, minutes, seconds, hundredths};
}

class HeurmotsTest : public ::testing::Test {
 protected:
  void install_font() {
    fs::copy_file(MASK_FONT_FILE, drive_.path() / "arial.vlf", fs::copy_options::overwrite_existing);
  }

  SimulatedRun run(TimeOfDay start, TimeOfDay until, std::vector<ScriptedKey> keys = {}) {
    return run_simulated(run_heurmots, "heurmots", drive_.path(), start, until, std::move(keys));
  }

  // The lines drawn with the renderer on a fresh screen, at the clock's places, from the same font.
  Frame text_picture(const std::vector<Line>& lines) {
    SimulatedPlatform platform(at(12, 0, 0), at(12, 0, 1), {});
    Machine machine(platform, "heurmots", drive_.path());
    set_graphics_screen(machine.screen);
    open_font(machine, "c:\\arial.vlf", 1);
    for (const auto& line : lines) draw_mask_text(machine, line.text, 400, line.y, colour::white, 1);
    return machine.screen.frame;
  }

  static Frame grid_picture(const std::set<Box>& filled) {
    Frame frame;
    for (int y = 0; y < frame_height; ++y) {
      for (int x = 0; x < 400; ++x) frame.at(x, y) = grid_pixel(x, y, filled);
    }
    return frame;
  }

  // The grid and tallies left of x 400, the text lines from x 400 on.
  void expect_picture(const Frame& frame, const std::vector<Line>& lines, const std::set<Box>& filled) {
    const Frame grid = grid_picture(filled), text = text_picture(lines);
    EXPECT_TRUE(frame_matches(frame, [&](int x, int y) { return x < 400 ? grid.at(x, y) : text.at(x, y); }));
  }

  const ScratchDrive drive_;
};

std::set<Box> row(int j, int from, int to) {
  std::set<Box> boxes;
  for (int i = from; i <= to; ++i) boxes.insert({i, j});
  return boxes;
}

std::set<Box> column(int i, int from, int to) {
  std::set<Box> boxes;
  for (int j = from; j <= to; ++j) boxes.insert({i, j});
  return boxes;
}

std::set<Box> joined(std::set<Box> a, const std::set<Box>& b) {
  a.insert(b.begin(), b.end());
  return a;
}

// A run from `start` to `until` and the picture it leaves: the lines and tallies of its last pass.
struct PictureCase {
  const char* name;
  TimeOfDay start, until;
  std::vector<Line> lines;
  std::set<Box> filled;
};

void PrintTo(const PictureCase& test, std::ostream* out) { *out << test.name; }

class HeurmotsPicture : public HeurmotsTest, public ::testing::WithParamInterface<PictureCase> {};

TEST_P(HeurmotsPicture, ShowsTheWordsAndTalliesOfTheLastPass) {
  install_font();
  const PictureCase& test = GetParam();
  const SimulatedRun result = run(test.start, test.until);
  ASSERT_FALSE(result.ended) << result.outcome.report;
  expect_picture(result.frame, test.lines, test.filled);
}

INSTANTIATE_TEST_SUITE_P(
    Times, HeurmotsPicture,
    ::testing::Values(
        PictureCase{"ThirteenSevenFortyTwo", at(13, 7, 42), at(13, 7, 42, 20),
                    six_lines("Une", "heure", "sept", "minutes", "quarante deux", "secondes"), {{1, 2}, {1, 1}}},
        PictureCase{"Midnight", at(0, 0, 0), at(0, 0, 0, 20),
                    six_lines("Zero", "heure", "zero", "minute", "zero", "seconde"), {}},
        PictureCase{"HourZeroFillsColumnZero", at(0, 25, 33), at(0, 25, 33, 20),
                    six_lines("Zero", "heure", "vingt cinq", "minutes", "trente trois", "secondes"), column(0, 1, 5)},
        PictureCase{"TwelveFiftyNine", at(12, 59, 1), at(12, 59, 1, 20),
                    six_lines("Douze", "heures", "cinquante neuf", "minutes", "une", "seconde"),
                    joined(row(12, 1, 12), column(12, 1, 11))},
        PictureCase{"NoFiveMinuteStepYet", at(10, 4, 17), at(10, 4, 17, 20),
                    six_lines("Dix", "heures", "quatre", "minutes", "dix-sept", "secondes"), row(1, 1, 10)},
        PictureCase{"OneFiveMinuteStep", at(10, 5, 21), at(10, 5, 21, 20),
                    six_lines("Dix", "heures", "cinq", "minutes", "vingt et une", "secondes"),
                    joined(row(2, 1, 10), {{10, 1}})},
        PictureCase{"TwoIsPlural", at(2, 2, 2), at(2, 2, 2, 20),
                    six_lines("Deux", "heures", "deux", "minutes", "deux", "secondes"), row(1, 1, 2)},
        PictureCase{"MinuteOne", at(9, 1, 10), at(9, 1, 10, 20),
                    six_lines("Neuf", "heures", "une", "minute", "dix", "secondes"), row(1, 1, 9)},
        // In the last half second of the day the time string reads 24:00:00.
        PictureCase{"HourTwentyFourShowsAsTwelve", at(23, 59, 59, 50), at(23, 59, 59, 70),
                    six_lines("Douze", "heures", "zero", "minute", "zero", "seconde"), row(1, 1, 12)},
        // The seconds lines follow every second within a pass.
        PictureCase{"SecondLinesFollowEverySecond", at(10, 4, 17), at(10, 4, 19, 10),
                    six_lines("Dix", "heures", "quatre", "minutes", "dix-neuf", "secondes"), row(1, 1, 10)},
        // Across a minute change (at hundredth 50 of second 59) the tallies of the previous pass are
        // erased before the new ones are drawn: 12:59 filled row 12 and column 12, 13:00 fills box
        // (1, 1) only.
        PictureCase{"TwelveFiftyNineToOne", at(12, 59, 57), at(12, 59, 59, 70),
                    six_lines("Une", "heure", "zero", "minute", "zero", "seconde"), {{1, 1}}},
        // 10:04 filled row 1; 10:05 fills row 2 and box (10, 1), which is erased and filled again.
        PictureCase{"TenFourToTenFive", at(10, 4, 58), at(10, 4, 59, 70),
                    six_lines("Dix", "heures", "cinq", "minutes", "zero", "seconde"),
                    joined(row(2, 1, 10), {{10, 1}})}),
    [](const ::testing::TestParamInfo<PictureCase>& info) { return std::string(info.param.name); });

// Keystrokes other than Esc, one every tenth of a second from 10:04:20.00.
std::vector<ScriptedKey> other_keys(int count) {
  const std::vector<std::string> kinds = {"a", std::string("\0;", 2), "\r", " ", std::string("\0H", 2)};
  std::vector<ScriptedKey> keys;
  for (int n = 0; n < count; ++n) {
    keys.push_back({from_hundredths(to_hundredths(at(10, 4, 20)) + 10 * n), kinds[n % kinds.size()]});
  }
  return keys;
}

TEST_F(HeurmotsTest, FifteenKeysEndFifteenPassesAndTheClockRunsOn) {
  install_font();
  const SimulatedRun result = run(at(10, 4, 19), at(10, 4, 23), other_keys(15));
  ASSERT_FALSE(result.ended) << result.outcome.report;
  expect_picture(result.frame, six_lines("Dix", "heures", "quatre", "minutes", "vingt trois", "secondes"),
                 row(1, 1, 10));
}

TEST_F(HeurmotsTest, TheSixteenthKeyEndsTheSixteenthPassAndTheProgram) {
  install_font();
  const SimulatedRun result = run(at(10, 4, 19), at(10, 4, 30), other_keys(16));
  ASSERT_TRUE(result.ended);
  EXPECT_EQ(result.outcome.status, 0) << result.outcome.report;
  EXPECT_EQ(to_hundredths(result.at), to_hundredths(at(10, 4, 21, 50)));
}

TEST_F(HeurmotsTest, EscEndsTheProgramAtThePollThatTakesIt) {
  install_font();
  const SimulatedRun result = run(at(10, 4, 19), at(10, 4, 30), {{at(10, 4, 20, 37), "\x1b"}});
  ASSERT_TRUE(result.ended);
  EXPECT_EQ(result.outcome.status, 0) << result.outcome.report;
  EXPECT_EQ(to_hundredths(result.at), to_hundredths(at(10, 4, 20, 37)));
}

TEST_F(HeurmotsTest, WithoutKeysTheSixteenthMinuteChangeEndsTheProgram) {
  install_font();
  const SimulatedRun result = run(at(10, 0, 59), at(10, 17, 0));
  ASSERT_TRUE(result.ended);
  EXPECT_EQ(result.outcome.status, 0) << result.outcome.report;
  // The minutes field reads 16 from 10:15:59.50 on: the sixteenth change since the start.
  EXPECT_EQ(to_hundredths(result.at), to_hundredths(at(10, 15, 59, 50)));
}

TEST_F(HeurmotsTest, MissingFontIsCreatedEmptyAndOnlyTheTextIsMissing) {
  const SimulatedRun result = run(at(13, 7, 42), at(13, 7, 42, 20));
  ASSERT_FALSE(result.ended) << result.outcome.report;
  EXPECT_TRUE(fs::exists(drive_.path() / "arial.vlf"));
  EXPECT_EQ(fs::file_size(drive_.path() / "arial.vlf"), 0u);
  // The grid picture is black from x 400 on, where the text would stand.
  EXPECT_TRUE(frame_matches(result.frame, grid_picture({{1, 2}, {1, 1}})));
}

}  // namespace
