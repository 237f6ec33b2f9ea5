// Tests of the sixteen-segment letters: each segment's place, size and fill, and the letter rules.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>

#include "frame_check.h"
#include "letter.h"
#include "screen.h"

namespace {

// A screen as segmots has it before drawing a word: set, then cleared (pen colour white).
Screen cleared_screen() {
  Screen screen;
  set_graphics_screen(screen);
  clear_screen(screen);
  return screen;
}

// Tables in which letter "a" has the given map.
WordTables tables_with_map_a(const std::string& map) {
  WordTables tables;
  tables.maps[0] = map;
  return tables;
}

// The map lighting segment b (1-16) only.
std::string single_segment_map(int b) {
  std::string map(16, '0');
  map[static_cast<size_t>(b) - 1] = '1';
  return map;
}

struct Extent {
  int count = 0;
  int left = frame_width, right = -1, top = frame_height, bottom = -1;
};

// How many pixels are not black, and the smallest rectangle holding them; every lit pixel must be white.
Extent lit_extent(const Frame& frame) {
  Extent extent;
  for (int y = 0; y < frame_height; ++y) {
    for (int x = 0; x < frame_width; ++x) {
      if (frame.at(x, y) == colour::black) continue;
      EXPECT_EQ(frame.at(x, y), colour::white) << "at " << x << ", " << y;
      ++extent.count;
      extent.left = std::min(extent.left, x);
      extent.right = std::max(extent.right, x);
      extent.top = std::min(extent.top, y);
      extent.bottom = std::max(extent.bottom, y);
    }
  }
  return extent;
}

// One segment's start offset from the letter origin, its shape's pixel count and its offsets' ranges.
struct SegmentCase {
  int segment;
  int dx, dy;
  int count;
  int left, right, top, bottom;  // offsets of the lit pixels from the start point
};

constexpr int horizontal = 501, vertical = 831, rising = 847, falling = 831;

// Drawn alone at origin (75, 160), each segment lights exactly its shape, moved by its offset.
TEST(DrawLetter, EachSegmentAloneLightsItsShapeAtItsPlace) {
  const SegmentCase cases[] = {
      {1, 0, 0, horizontal, 0, 50, -5, 5},      {2, 50, 0, horizontal, 0, 50, -5, 5},
      {3, 100, 0, vertical, -5, 5, 0, 80},      {4, 100, 80, vertical, -5, 5, 0, 80},
      {5, 50, 160, horizontal, 0, 50, -5, 5},   {6, 0, 160, horizontal, 0, 50, -5, 5},
      {7, 0, 80, vertical, -5, 5, 0, 80},       {8, 0, 0, vertical, -5, 5, 0, 80},
      {9, 50, 0, vertical, -5, 5, 0, 80},       {10, 56, 74, rising, 0, 38, -68, 0},
      {11, 50, 80, horizontal, 0, 50, -5, 5},   {12, 56, 86, falling, 0, 38, 0, 68},
      {13, 50, 80, vertical, -5, 5, 0, 80},     {14, 6, 154, rising, 0, 38, -68, 0},
      {15, 0, 80, horizontal, 0, 50, -5, 5},    {16, 6, 6, falling, 0, 38, 0, 68},
  };
  for (const SegmentCase& c : cases) {
    SCOPED_TRACE("segment " + std::to_string(c.segment));
    Screen screen = cleared_screen();
    draw_letter(screen, tables_with_map_a(single_segment_map(c.segment)), 75, 160, "a");
    const Extent extent = lit_extent(screen.frame);
    EXPECT_EQ(extent.count, c.count);
    EXPECT_EQ(extent.left, 75 + c.dx + c.left);
    EXPECT_EQ(extent.right, 75 + c.dx + c.right);
    EXPECT_EQ(extent.top, 160 + c.dy + c.top);
    EXPECT_EQ(extent.bottom, 160 + c.dy + c.bottom);
  }
}

// The bars are hexagons with 45-degree tips: a horizontal bar lights (x, y) with |y| <= 5 and
// |y| <= x <= 50 - |y|; a vertical bar the same with the axes exchanged and a length of 80.
TEST(DrawLetter, BarsAreExactlyTheirHexagons) {
  const struct {
    int segment;
    bool vertical;
    int length;
  } cases[] = {{1, false, 50}, {3, true, 80}};
  for (const auto& c : cases) {
    SCOPED_TRACE("segment " + std::to_string(c.segment));
    Screen screen = cleared_screen();
    draw_letter(screen, tables_with_map_a(single_segment_map(c.segment)), 75, 160, "a");
    const int start_x = c.vertical ? 175 : 75, start_y = 160;
    EXPECT_TRUE(frame_matches(screen.frame, [&](int x, int y) {
      const int along = c.vertical ? y - start_y : x - start_x;
      const int across = std::abs(c.vertical ? x - start_x : y - start_y);
      const bool inside = across <= 5 && along >= across && along <= c.length - across;
      return inside ? colour::white : colour::black;
    }));
  }
}

// With all sixteen lit, the letter spans x - 5 ... x + 105, y - 5 ... y + 165, and its pixels are
// exactly the union of the sixteen segments drawn alone: every segment filled, no fill leaking.
TEST(DrawLetter, AllSixteenSegmentsFillTheirShapesAndNothingElse) {
  Screen all = cleared_screen();
  draw_letter(all, tables_with_map_a(std::string(16, '1')), 205, 160, "a");
  const Extent extent = lit_extent(all.frame);
  EXPECT_EQ(extent.left, 200);
  EXPECT_EQ(extent.right, 310);
  EXPECT_EQ(extent.top, 155);
  EXPECT_EQ(extent.bottom, 325);

  Frame union_of_segments;
  for (int b = 1; b <= 16; ++b) {
    Screen alone = cleared_screen();
    draw_letter(alone, tables_with_map_a(single_segment_map(b)), 205, 160, "a");
    for (size_t i = 0; i < alone.frame.pixels.size(); ++i) union_of_segments.pixels[i] |= alone.frame.pixels[i];
  }
  EXPECT_TRUE(frame_matches(all.frame, union_of_segments));
}

// Character b of the map lights segment b only when it is "1"; a short map lights what it has and
// characters after the sixteenth are ignored.
TEST(DrawLetter, MapCharactersOtherThanOneLeaveSegmentsDark) {
  const struct {
    std::string map;
    int count;
  } cases[] = {
      {"", 0},
      {"0000000000000000", 0},
      {"0 x1", vertical},                      // segment 4 only
      {"1", horizontal},                       // segment 1 only
      // Bars 1 and 2, and 3 and 4, meet in one tip pixel; bars 2 and 3 share the six pixels of the
      // corner's 45-degree edge, (175, 160) down to (170, 165).
      {"1111000000000000", 2 * horizontal + 2 * vertical - 8},
      {"0000000000000000111", 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE("map \"" + c.map + "\"");
    Screen screen = cleared_screen();
    draw_letter(screen, tables_with_map_a(c.map), 75, 160, "a");
    EXPECT_EQ(lit_extent(screen.frame).count, c.count);
  }
}

// The map of a letter is entry (code - 96); a character outside a-z has none and draws nothing.
TEST(DrawLetter, PicksTheMapByLetterAndIgnoresOtherCharacters) {
  WordTables tables;
  for (auto& map : tables.maps) map = std::string(16, '1');
  tables.maps[25] = single_segment_map(1);  // "z"
  {
    Screen screen = cleared_screen();
    draw_letter(screen, tables, 75, 160, "z");
    EXPECT_EQ(lit_extent(screen.frame).count, horizontal);
  }
  for (const std::string_view letter : {"A", "`", "{", "0", " ", "\x82"}) {
    SCOPED_TRACE("letter code " + std::to_string(static_cast<unsigned char>(letter[0])));
    Screen screen = cleared_screen();
    draw_letter(screen, tables, 75, 160, letter);
    EXPECT_EQ(lit_extent(screen.frame).count, 0);
  }
}

}  // namespace
