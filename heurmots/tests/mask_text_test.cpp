// draw_mask_text over small font files written by the tests: layout, bands, masks and bad files.
#include "mask_text.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "failure_of.h"
#include "scratch_drive.h"
#include "simulated/simulated.h"

namespace {

namespace fs = std::filesystem;

using Records = std::map<int, uint16_t>;  // record number (from 1) -> word; gaps hold 0

// A font of the given header with each glyph's words in code order behind an index from code 33
// to one past the highest code given.
Records glyph_font(int16_t band_count, int16_t blank_width, int16_t letter_spacing,
                   const std::map<char, std::vector<uint16_t>>& glyphs) {
  Records records{{1, static_cast<uint16_t>(band_count)},
                  {2, static_cast<uint16_t>(blank_width)},
                  {3, static_cast<uint16_t>(letter_spacing)}};
  const int last_code = glyphs.rbegin()->first;
  int next = last_code + 1 - 29 + 1;  // the first record behind the index
  for (int code = 33; code <= last_code + 1; ++code) {
    records[code - 29] = static_cast<uint16_t>(next);
    if (const auto glyph = glyphs.find(static_cast<char>(code)); glyph != glyphs.end()) {
      for (const uint16_t word : glyph->second) records[next++] = word;
    }
  }
  return records;
}

struct Lit {
  int x, y;
  uint8_t colour;
  bool operator==(const Lit&) const = default;
};

std::ostream& operator<<(std::ostream& out, const Lit& lit) {
  return out << "(" << lit.x << ", " << lit.y << ": " << int{lit.colour} << ")";
}

// Every pixel whose colour differs from the background, row by row.
std::vector<Lit> lit_pixels(const Frame& frame, uint8_t background = colour::black) {
  std::vector<Lit> lit;
  for (int y = 0; y < frame_height; ++y) {
    for (int x = 0; x < frame_width; ++x) {
      if (frame.at(x, y) != background) lit.push_back({x, y, frame.at(x, y)});
    }
  }
  return lit;
}

// The pixels a column of one band lights: bit 15 at the top row, bit 0 at the sixteenth.
void add_band(std::vector<Lit>& lit, int x, int top, uint16_t mask, uint8_t colour = colour::white) {
  for (int bit = 15; bit >= 0; --bit) {
    if (mask & (1u << bit)) lit.push_back({x, top + 15 - bit, colour});
  }
}

// Sorted row by row, as lit_pixels lists them.
std::vector<Lit> in_frame_order(std::vector<Lit> lit) {
  std::sort(lit.begin(), lit.end(), [](const Lit& a, const Lit& b) { return a.y != b.y ? a.y < b.y : a.x < b.x; });
  return lit;
}

class MaskTextTest : public ::testing::Test {
 protected:
  MaskTextTest() : platform_({12, 0, 0, 0}, {12, 0, 1, 0}, {}), machine_(platform_, "heurmots", drive_.path()) {
    set_graphics_screen(machine_.screen);
  }

  // Writes the records as the font file and opens it as file 1.
  void use_font(const Records& records) {
    std::ofstream out(drive_.path() / "font.vlf", std::ios::binary);
    const int last = records.empty() ? 0 : records.rbegin()->first;
    for (int record = 1; record <= last; ++record) {
      const auto found = records.find(record);
      const uint16_t word = found == records.end() ? 0 : found->second;
      out.put(static_cast<char>(word & 0xFF)).put(static_cast<char>(word >> 8));
    }
    out.close();
    open_font(machine_, "c:\\font.vlf", 1);
  }

  void draw(std::string_view text, int16_t x, int16_t y, int16_t colour = colour::white) {
    draw_mask_text(machine_, text, x, y, colour, 1);
  }

  const ScratchDrive drive_;
  SimulatedPlatform platform_;
  Machine machine_;
};

// A file with B = 1, blank 5, spacing 2, and a hyphen of three 0x0100 columns at records 200 to 202.
Records hyphen_example() {
  Records records{{1, 1}, {2, 5}, {3, 2}, {16, 200}, {17, 203}};
  for (int record = 200; record <= 202; ++record) records[record] = 0x0100;
  return records;
}

TEST_F(MaskTextTest, HyphenLightsRowSevenOfItsBandInThreeColumns) {
  use_font(hyphen_example());
  draw("-", 10, 50);
  EXPECT_EQ(lit_pixels(machine_.screen.frame),
            (std::vector<Lit>{{10, 57, colour::white}, {11, 57, colour::white}, {12, 57, colour::white}}));
}

TEST_F(MaskTextTest, HyphenBlankHyphenPutsTheSecondTenPixelsRight) {
  use_font(hyphen_example());
  draw("- -", 10, 50);
  EXPECT_EQ(lit_pixels(machine_.screen.frame),
            (std::vector<Lit>{{10, 57, colour::white}, {11, 57, colour::white}, {12, 57, colour::white},
                              {20, 57, colour::white}, {21, 57, colour::white}, {22, 57, colour::white}}));
}

// One band; "A" is three full columns, "B" two columns with only the top and bottom rows,
// "C" has an empty range (its two index entries are equal).
Records one_band_font() {
  return glyph_font(1, 5, 2, {{'A', {0xFFFF, 0xFFFF, 0xFFFF}}, {'B', {0x8001, 0x8001}}, {'C', {}}});
}

struct LayoutCase {
  const char* name;
  std::string text;
  std::vector<std::pair<int, uint16_t>> columns;  // offset from x of each drawn column, and its mask
};

void PrintTo(const LayoutCase& test, std::ostream* out) { *out << test.name; }

class MaskTextLayout : public MaskTextTest, public ::testing::WithParamInterface<LayoutCase> {};

TEST_P(MaskTextLayout, ColumnsLandWhereGlyphWidthsSpacingAndBlanksPutThem) {
  use_font(one_band_font());
  draw(GetParam().text, 100, 40);
  std::vector<Lit> expected;
  for (const auto& [offset, mask] : GetParam().columns) add_band(expected, 100 + offset, 40, mask);
  EXPECT_EQ(lit_pixels(machine_.screen.frame), in_frame_order(expected));
}

constexpr uint16_t full = 0xFFFF;
constexpr uint16_t ends = 0x8001;

INSTANTIATE_TEST_SUITE_P(
    Texts, MaskTextLayout,
    ::testing::Values(
        LayoutCase{"Empty", "", {}},
        LayoutCase{"OneGlyph", "A", {{0, full}, {1, full}, {2, full}}},
        LayoutCase{"SecondGlyphAfterColumnsAndSpacing", "AB", {{0, full}, {1, full}, {2, full}, {5, ends}, {6, ends}}},
        LayoutCase{"SpaceMovesByBlankWidthOnly", " A", {{5, full}, {6, full}, {7, full}}},
        LayoutCase{"TwoSpacesMoveTwiceAsFar", "  A", {{10, full}, {11, full}, {12, full}}},
        LayoutCase{"ControlCodesAreBlanks", std::string("\x01\x1f", 2) + "B", {{10, ends}, {11, ends}}},
        LayoutCase{"CodeZeroIsABlank", std::string("\0B", 2), {{5, ends}, {6, ends}}},
        LayoutCase{"BlankAfterAGlyphAddsToItsSpacing", "B A", {{0, ends}, {1, ends}, {9, full}, {10, full}, {11, full}}},
        LayoutCase{"EmptyGlyphMovesBySpacingOnly", "CA", {{2, full}, {3, full}, {4, full}}},
        LayoutCase{"TrailingBlanksDrawNothing", "B  ", {{0, ends}, {1, ends}}}),
    [](const ::testing::TestParamInfo<LayoutCase>& info) { return std::string(info.param.name); });

TEST_F(MaskTextTest, TwoBandsStackUnderEachOtherColumnByColumn) {
  // Column 0: band 0 only its top row, band 1 only its bottom row; column 1: band 0 full, band 1 none.
  use_font(glyph_font(2, 5, 2, {{'A', {0x8000, 0x0001, 0xFFFF, 0x0000}}}));
  draw("A", 30, 100);
  std::vector<Lit> expected{{30, 100, colour::white}, {30, 131, colour::white}};
  add_band(expected, 31, 100, 0xFFFF);
  EXPECT_EQ(lit_pixels(machine_.screen.frame), in_frame_order(expected));
}

TEST_F(MaskTextTest, ClearBitsLeaveThePictureAndTheColourIsPassedToTheLine) {
  use_font(glyph_font(1, 5, 2, {{'A', {0xF0F0}}}));
  fill_box(machine_.screen, Point{0, 0}, Point{639, 479}, colour::red);
  draw("A", 7, 9, colour::light_red);
  draw("A", 8, 9, foreground_colour);
  draw("A", 8, 9, foreground_colour);  // the same text twice at one place: the same pixels as once
  std::vector<Lit> expected;
  add_band(expected, 7, 9, 0xF0F0, colour::light_red);
  add_band(expected, 8, 9, 0xF0F0, colour::white);
  EXPECT_EQ(lit_pixels(machine_.screen.frame, colour::red), in_frame_order(expected));
}

TEST_F(MaskTextTest, ColumnsAndRowsOffTheScreenAreClipped) {
  use_font(glyph_font(2, 5, 2, {{'A', {0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF}}}));
  draw("A", 638, 470);
  EXPECT_EQ(lit_pixels(machine_.screen.frame).size(), 2u * 10u);  // columns 638, 639; rows 470 to 479
  draw("A", -2, -30);
  EXPECT_EQ(machine_.screen.frame.at(0, 0), colour::white);
  EXPECT_EQ(machine_.screen.frame.at(0, 1), colour::white);
  EXPECT_EQ(machine_.screen.frame.at(1, 0), colour::black);
}

TEST_F(MaskTextTest, MissingFontIsCreatedEmptyAndDrawsNothing) {
  open_font(machine_, "c:\\arial.vlf", 1);
  EXPECT_TRUE(fs::exists(drive_.path() / "arial.vlf"));
  EXPECT_EQ(fs::file_size(drive_.path() / "arial.vlf"), 0u);
  draw("Douze heures - 12", 400, 130);
  EXPECT_TRUE(lit_pixels(machine_.screen.frame).empty());
}

// Without a band per column the column loop cannot advance; such glyphs must draw nothing and end.
TEST_F(MaskTextTest, BandCountBelowOneDrawsNothingAndReturns) {
  for (const int16_t band_count : {0, -1, -32768}) {
    use_font(glyph_font(band_count, 5, 2, {{'A', {0xFFFF, 0xFFFF}}, {'B', {0xFFFF}}}));
    machine_.screen.cursor = Point{1, 2};
    draw("AB A", 10, 10);
    EXPECT_TRUE(lit_pixels(machine_.screen.frame).empty()) << band_count;
    EXPECT_EQ(machine_.screen.cursor, (Point{1, 2})) << "no line was drawn with band count " << band_count;
  }
}

TEST_F(MaskTextTest, NonEmptyRangeStartingAtRecordZeroOrBelowIsABadRecordNumber) {
  for (const int start : {0, -3}) {
    use_font(Records{{1, 1}, {2, 5}, {3, 2}, {36, static_cast<uint16_t>(start)}, {37, 3}});
    EXPECT_EQ(failure_of([&] { draw("A", 10, 10); }), "Bad record number") << start;
  }
}

TEST_F(MaskTextTest, RecordsPastTheEndOfTheFileReadAsZero) {
  // "A" spans records 50 and 51 past the end; the index entries of "B" and "z" lie past the end.
  use_font(Records{{1, 1}, {2, 5}, {3, 2}, {36, 50}, {37, 52}});
  draw("ABz", 10, 10);
  EXPECT_TRUE(lit_pixels(machine_.screen.frame).empty());
}

}  // namespace
