// Tests of text output: glyphs taken from the unifont source, cell replacement, cursor, wrapping, scrolling.
#include <gtest/gtest.h>

#include <array>
#include <fstream>
#include <string>

#include "text.h"

namespace {

// The 16 rows of the 8-pixel unifont glyph of a code point, read from the font's own source.
std::array<uint8_t, 16> unifont_glyph(const std::string& code_point) {
  // If the font source cannot be opened, the first getline fails, the loop is skipped and the
  // missing glyph is reported as a test failure at the end.
  std::ifstream hex("/usr/share/unifont/unifont.hex");
  std::string line;
  while (std::getline(hex, line)) {
    // rfind with position 0 can match only at the start of the line, so it serves as a prefix
    // test. The colon makes the whole code point match, not just its first digits.
    if (line.rfind(code_point + ":", 0) != 0) continue;
    const std::string bitmap = line.substr(code_point.size() + 1);
    // 32 hex digits are 16 rows of two digits, one byte for 8 pixels. EXPECT does not stop the
    // function, so the loop checks the size again and a glyph of another size leaves the rows
    // blank instead of being misread.
    EXPECT_EQ(bitmap.size(), 32u) << code_point;
    std::array<uint8_t, 16> rows{};
    for (int row = 0; row < 16 && bitmap.size() == 32; ++row)
      rows[row] = static_cast<uint8_t>(std::stoul(bitmap.substr(2 * row, 2), nullptr, 16));
    return rows;
  }
  ADD_FAILURE() << code_point << " not found in unifont.hex";
  return {};
}

// Whether the cell of a row and column shows exactly the glyph: white on its bits, black elsewhere.
::testing::AssertionResult cell_shows(const Screen& screen, int row, int column, const std::array<uint8_t, 16>& glyph) {
  for (int y = 0; y < 16; ++y) {
    for (int x = 0; x < 8; ++x) {
      // Bit 7 is the leftmost pixel of a row, hence the shift by 7 - x. Cells are 8 by 16 pixels
      // and counted from 1, so the cell at row 7, column 12 starts at x = 88, y = 96.
      const uint8_t expected = (glyph[y] >> (7 - x)) & 1 ? colour::white : colour::black;
      const uint8_t actual = screen.frame.at(8 * (column - 1) + x, 16 * (row - 1) + y);
      if (actual != expected)
        return ::testing::AssertionFailure() << "cell (" << row << ", " << column << ") pixel (" << x << ", " << y
                                             << ") is " << int(actual) << ", expected " << int(expected);
    }
  }
  return ::testing::AssertionSuccess();
}

const std::array<uint8_t, 16> blank{};

TEST(PrintText, EachByteShowsTheUnifontGlyphOfItsCodePage437Character) {
  struct Case {
    uint8_t byte;
    const char* code_point;
  };
  const Case cases[] = {
      {'A', "0041"},  {130, "00E9"}, {1, "263A"},    {127, "2302"},
      {0xDB, "2588"}, {0xE1, "00DF"}, {0xFF, "00A0"}, {0, "0020"},
  };
  for (const Case& c : cases) {
    Screen screen;
    move_text_cursor(screen, 7, 12);
    // The string is built from a count and a character so that byte 0 is really passed on; as a C
    // string it would end the text and leave it empty.
    print_text(screen, std::string(1, static_cast<char>(c.byte)), false);
    EXPECT_TRUE(cell_shows(screen, 7, 12, unifont_glyph(c.code_point))) << "byte " << int(c.byte);
  }
}

TEST(PrintText, ReplacesTheWholeCellAndNothingElse) {
  Screen screen;
  // A frame that is neither black nor white shows two things at once: the black parts of the glyph
  // are painted too, and the pixels around the cell stay as they were.
  screen.frame.pixels.fill(colour::light_blue);
  move_text_cursor(screen, 2, 3);
  print_text(screen, "A", false);
  EXPECT_TRUE(cell_shows(screen, 2, 3, unifont_glyph("0041")));
  for (int y = 0; y < frame_height; ++y) {
    for (int x = 0; x < frame_width; ++x) {
      const bool in_cell = x >= 16 && x <= 23 && y >= 16 && y <= 31;
      if (!in_cell) {
        ASSERT_EQ(screen.frame.at(x, y), colour::light_blue) << x << ", " << y;
      }
    }
  }
  // A blank over the glyph clears the cell to black.
  move_text_cursor(screen, 2, 3);
  print_text(screen, " ", false);
  EXPECT_TRUE(cell_shows(screen, 2, 3, blank));
}

TEST(PrintText, MovesTheCursorRightAndEndsTheLineOnRequest) {
  Screen screen;
  EXPECT_EQ(screen.text_row, 1);
  EXPECT_EQ(screen.text_column, 1);
  print_text(screen, "AA", false);
  EXPECT_EQ(screen.text_row, 1);
  EXPECT_EQ(screen.text_column, 3);
  print_text(screen, "A", true);
  EXPECT_TRUE(cell_shows(screen, 1, 3, unifont_glyph("0041")));
  EXPECT_EQ(screen.text_row, 2);
  EXPECT_EQ(screen.text_column, 1);
  // Empty text with the end-of-line flag still moves down a row, from 2 to 3.
  print_text(screen, "", true);
  EXPECT_EQ(screen.text_row, 3);
  EXPECT_EQ(screen.text_column, 1);
}

TEST(MoveTextCursor, PlacesTheNextCellAndClampsIntoTheGrid) {
  struct Case {
    int row, column, expected_row, expected_column;
  };
  // The grid has 480 / 16 = 30 rows and 640 / 8 = 80 columns. Each coordinate is clamped by
  // itself, so (-3, 5) becomes (1, 5) and keeps its column.
  const Case cases[] = {
      {1, 1, 1, 1}, {2, 1, 2, 1},   {30, 79, 30, 79}, {15, 40, 15, 40}, {0, 0, 1, 1},
      {-3, 5, 1, 5}, {31, 79, 30, 79}, {1, 81, 1, 80},  {12, 200, 12, 80},
  };
  for (const Case& c : cases) {
    Screen screen;
    move_text_cursor(screen, c.row, c.column);
    EXPECT_EQ(screen.text_row, c.expected_row) << c.row << ", " << c.column;
    EXPECT_EQ(screen.text_column, c.expected_column) << c.row << ", " << c.column;
    print_text(screen, "A", false);
    EXPECT_TRUE(cell_shows(screen, c.expected_row, c.expected_column, unifont_glyph("0041")));
  }
}

TEST(PrintText, WrapsPastTheLastColumn) {
  Screen screen;
  move_text_cursor(screen, 4, 79);
  // Byte 0x82 is 130, the character at 00E9. It comes last because a hex escape takes in all the
  // hex digits that follow it, so an A after it would change the byte.
  print_text(screen, "AA\x82", false);
  const auto a = unifont_glyph("0041");
  EXPECT_TRUE(cell_shows(screen, 4, 79, a));
  EXPECT_TRUE(cell_shows(screen, 4, 80, a));
  EXPECT_TRUE(cell_shows(screen, 5, 1, unifont_glyph("00E9")));
  EXPECT_EQ(screen.text_row, 5);
  EXPECT_EQ(screen.text_column, 2);

  // The cursor leaves column 80 at once, so ending that line then moves on one row more.
  move_text_cursor(screen, 10, 80);
  print_text(screen, "A", true);
  EXPECT_EQ(screen.text_row, 12);
  EXPECT_EQ(screen.text_column, 1);
}

TEST(PrintText, CarriageReturnAndLineFeedStartANewLine) {
  // Either character alone is enough to end a line, and the next A starts at column 1 of row 4.
  for (const char* text : {"A\rA", "A\nA"}) {
    Screen screen;
    move_text_cursor(screen, 3, 10);
    print_text(screen, text, false);
    EXPECT_TRUE(cell_shows(screen, 3, 10, unifont_glyph("0041")));
    EXPECT_TRUE(cell_shows(screen, 3, 11, blank)) << "the line end draws nothing";
    EXPECT_TRUE(cell_shows(screen, 4, 1, unifont_glyph("0041")));
    EXPECT_EQ(screen.text_row, 4);
    EXPECT_EQ(screen.text_column, 2);
  }
}

TEST(PrintText, ScrollsTheWholeScreenUpOneRowPastTheLastRow) {
  Screen screen;
  const auto a = unifont_glyph("0041");
  const auto e = unifont_glyph("00E9");
  move_text_cursor(screen, 1, 1);
  print_text(screen, "\x82", false);  // row 1 scrolls away
  move_text_cursor(screen, 2, 5);
  print_text(screen, "A", false);
  // Scrolling moves the pixels of the frame, not just the characters: this one must rise by one
  // cell height, from y = 479 to 463.
  screen.frame.at(300, 479) = colour::brown;  // a graphics pixel in the bottom row
  move_text_cursor(screen, 30, 1);
  // Ending the line in row 30 has no row to move to, so the picture moves up instead and the
  // cursor stays in row 30. The A from row 2 is then in row 1 and this glyph in row 29.
  print_text(screen, "\x82", true);

  EXPECT_EQ(screen.text_row, 30);
  EXPECT_EQ(screen.text_column, 1);
  EXPECT_TRUE(cell_shows(screen, 1, 5, a));
  EXPECT_TRUE(cell_shows(screen, 1, 1, blank));
  EXPECT_TRUE(cell_shows(screen, 29, 1, e));
  EXPECT_EQ(screen.frame.at(300, 463), colour::brown);
  for (int y = 464; y < frame_height; ++y)
    for (int x = 0; x < frame_width; ++x)
      ASSERT_EQ(screen.frame.at(x, y), colour::black) << "the new bottom row is blank";

  // Wrapping out of the last cell of the last row scrolls as well.
  move_text_cursor(screen, 30, 80);
  // The first A fills the last cell and the wrap scrolls at once, which lifts it to row 29; the
  // second A lands at the start of the new row 30. The glyph that was in row 29 is now in row 28.
  print_text(screen, "AA", false);
  EXPECT_TRUE(cell_shows(screen, 29, 80, a));
  EXPECT_TRUE(cell_shows(screen, 30, 1, a));
  EXPECT_TRUE(cell_shows(screen, 28, 1, e));
  EXPECT_EQ(screen.text_row, 30);
  EXPECT_EQ(screen.text_column, 2);
}

}  // namespace
