// Tests of the drawing primitives: exact pixels of lines, boxes, circles and fills, clipping and errors.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "arithmetic.h"
#include "failure_of.h"
#include "frame_check.h"
#include "screen.h"

namespace {

using Pixels = std::set<std::pair<int, int>>;

Point pt(int x, int y) { return {static_cast<int16_t>(x), static_cast<int16_t>(y)}; }

// The frame shows exactly this picture with its top left at (x0, y0): '#' is white, '.' black,
// and every pixel outside the picture is 0.
::testing::AssertionResult frame_shows(const Frame& frame, int x0, int y0, const std::vector<std::string>& rows) {
  // The lambda turns frame coordinates into picture coordinates. Rows and columns missing from the
  // picture count as black, so a picture may leave out trailing blank rows, its rows may differ in
  // length, and an empty one demands a wholly black frame.
  return frame_matches(frame, [&](int x, int y) {
    const int row = y - y0, column = x - x0;
    if (row < 0 || row >= static_cast<int>(rows.size())) return colour::black;
    if (column < 0 || column >= static_cast<int>(rows[row].size())) return colour::black;
    return rows[row][column] == '#' ? colour::white : colour::black;
  });
}

// The frame is white on exactly these pixels and black everywhere else.
::testing::AssertionResult frame_lights(const Frame& frame, const Pixels& lit) {
  // The set holds absolute frame coordinates, so an empty set asserts that nothing was drawn. Only
  // white counts as lit; a pixel in another colour fails the check.
  return frame_matches(frame, [&](int x, int y) { return lit.count({x, y}) != 0 ? colour::white : colour::black; });
}

// A freshly set graphics screen for each test.
class ScreenTest : public ::testing::Test {
 protected:
  // googletest builds a new fixture for each test and runs this first. Tests that check several
  // pictures call set_graphics_screen again between them, because otherwise the pixels and cursor
  // of the previous step would carry over.
  void SetUp() override { set_graphics_screen(screen); }
  Screen screen;
};

struct RoundCase {
  float real;
  int16_t pixel;
};

// Each colour's name picks the palette entry of that colour (red, green, blue on the 0-63 scale).
TEST(ColourNames, PickTheirPaletteEntries) {
  const struct {
    const char* name;
    uint8_t index;
    PaletteEntry rgb;
  } cases[] = {
      {"black", colour::black, {0, 0, 0}},
      {"blue", colour::blue, {0, 0, 42}},
      {"green", colour::green, {0, 42, 0}},
      {"cyan", colour::cyan, {0, 42, 42}},
      {"red", colour::red, {42, 0, 0}},
      {"magenta", colour::magenta, {42, 0, 42}},
      {"brown", colour::brown, {42, 21, 0}},
      {"light grey", colour::light_grey, {42, 42, 42}},
      {"dark grey", colour::dark_grey, {21, 21, 21}},
      {"light blue", colour::light_blue, {21, 21, 63}},
      {"light green", colour::light_green, {21, 63, 21}},
      {"light cyan", colour::light_cyan, {21, 63, 63}},
      {"light red", colour::light_red, {63, 21, 21}},
      {"light magenta", colour::light_magenta, {63, 21, 63}},
      {"yellow", colour::yellow, {63, 63, 21}},
      {"white", colour::white, {63, 63, 63}},
  };
  // Collects the distinct indices. As each one is below palette.size(), a set as large as the
  // palette proves that the names cover each entry exactly once.
  std::set<int> indices;
  for (const auto& c : cases) {
    // ASSERT rather than EXPECT, because the next line indexes the palette and must not run with
    // an index past its end.
    ASSERT_LT(c.index, palette.size()) << c.name;
    const PaletteEntry& entry = palette[c.index];
    EXPECT_EQ(entry.red, c.rgb.red) << c.name;
    EXPECT_EQ(entry.green, c.rgb.green) << c.name;
    EXPECT_EQ(entry.blue, c.rgb.blue) << c.name;
    indices.insert(c.index);
  }
  EXPECT_EQ(indices.size(), palette.size()) << "two names share an index";
}

TEST(PointConversion, RoundsToTheNearestPixelWithHalvesToEven) {
  // The value 0.49999997f tells true rounding from adding a half and truncating: in float
  // arithmetic that sum rounds up to 1, yet the nearest pixel is 0. The last pair are near the
  // ends of the 16-bit range: -32768.5 lies halfway and goes to the even -32768, which still fits.
  const RoundCase cases[] = {{100.5f, 100}, {101.5f, 102}, {2.5f, 2},       {3.5f, 4},          {-0.5f, 0},
                             {-1.5f, -2},   {-2.5f, -2},   {0.49999997f, 0}, {319.9993f, 320},  {70.06f, 70},
                             {-3.7f, -4},   {32767.4f, 32767}, {-32768.5f, -32768}};
  for (const auto& c : cases) {
    EXPECT_EQ(to_pixel({c.real, c.real}), (Point{c.pixel, c.pixel})) << c.real;
  }
}

TEST(PointConversion, ResultsOutsideSixteenBitsOverflow) {
  // The range is judged after rounding. 32767.5 is a tie that goes to the even 32768, one too
  // many, and -32768.6 becomes -32769. Infinities and NaN fail the same way, and each coordinate
  // is tried on its own so that a check on just one of them would be noticed.
  for (const float real : {32767.5f, 32768.0f, -32768.6f, -40000.0f, 1e10f, INFINITY, -INFINITY, NAN}) {
    EXPECT_EQ(failure_of([&] { to_pixel({0, real}); }), "Overflow") << real;
    EXPECT_EQ(failure_of([&] { to_pixel({real, 0}); }), "Overflow") << real;
  }
}

TEST_F(ScreenTest, ColourArgumentsResolveByTheirLowByte) {
  // Only the low byte decides: 0x105 has low byte 5 and gives magenta, while 256 and -256 both
  // have low byte 0 and give black. Low bytes from 16 up give white here, as with -2, whose low
  // byte is 254.
  const std::pair<int16_t, uint8_t> cases[] = {
      {foreground_colour, colour::white}, {0, colour::black}, {7, colour::light_grey}, {15, colour::white},
      {16, colour::white}, {200, colour::white}, {255, colour::white}, {256, colour::black},
      {0x105, colour::magenta}, {-2, colour::white}, {-256, colour::black}};
  for (const auto& [argument, resolved] : cases) {
    EXPECT_EQ(resolve_colour(screen, argument), resolved) << argument;
  }
}

TEST_F(ScreenTest, EveryOperationDrawsInAndKeepsItsResolvedColour) {
  // From the second call on, each operation resolves to a different colour from the one before it,
  // so a drawing_colour left over from the previous step would fail the check. The shapes shrink
  // to one pixel each, except the flood fill at the end, which spreads over the black area.
  draw_line(screen, pt(1, 1), pt(1, 1), 16);
  EXPECT_EQ(screen.frame.at(1, 1), colour::white);
  EXPECT_EQ(screen.drawing_colour, colour::white);
  fill_box(screen, pt(2, 2), pt(2, 2), colour::red);
  EXPECT_EQ(screen.frame.at(2, 2), colour::red);
  EXPECT_EQ(screen.drawing_colour, colour::red);
  draw_line(screen, pt(3, 3), pt(3, 3), foreground_colour);
  EXPECT_EQ(screen.frame.at(3, 3), colour::white);
  EXPECT_EQ(screen.drawing_colour, colour::white);
  draw_box(screen, pt(4, 4), pt(4, 4), colour::light_blue);
  EXPECT_EQ(screen.frame.at(4, 4), colour::light_blue);
  EXPECT_EQ(screen.drawing_colour, colour::light_blue);
  draw_circle(screen, {50, 50}, 0, 16);
  EXPECT_EQ(screen.frame.at(50, 50), colour::white);
  EXPECT_EQ(screen.drawing_colour, colour::white);
  flood_fill(screen, pt(100, 100), colour::green, colour::white);
  EXPECT_EQ(screen.frame.at(100, 100), colour::green);
  EXPECT_EQ(screen.drawing_colour, colour::green);
}

// One line with the picture it must leave. Bit 15 of the style belongs to the first pixel drawn,
// the next lower bit to the second, and so on.
struct LineCase {
  const char* name;
  Point p1, p2;
  uint16_t style;
  std::vector<std::string> picture;  // top left at (0, 0)
};

TEST_F(ScreenTest, LinesLightTheQuarterPixelRuleWhicheverEndComesFirst) {
  // The line moves to the next row or column once the exact position is a quarter of a pixel past
  // the current one. For 5x2 the exact y values at x = 0 to 5 are 0, 0.4, 0.8, 1.2, 1.6 and 2,
  // which give rows 0, 1, 1, 1, 2 and 2: 0.4 already steps, but 1.2 does not.
  const LineCase cases[] = {
      {"shallow 4x1", {0, 0}, {4, 1}, 0xFFFF, {"#....", ".####"}},
      {"shallow 5x2", {0, 0}, {5, 2}, 0xFFFF, {"#.....", ".###..", "....##"}},
      {"steep 1x4", {0, 0}, {1, 4}, 0xFFFF, {"#.", ".#", ".#", ".#", ".#"}},
      {"45 degrees", {0, 0}, {3, 3}, 0xFFFF, {"#...", ".#..", "..#.", "...#"}},
      {"rising", {0, 4}, {4, 3}, 0xFFFF, {".....", ".....", ".....", ".####", "#...."}},
      {"solid horizontal", {5, 1}, {1, 1}, 0xFFFF, {"......", ".#####"}},
      {"single pixel", {3, 2}, {3, 2}, 0xFFFF, {"....", "....", "...#"}},
      {"styled single pixel, bit 15 off", {3, 2}, {3, 2}, 0x7FFF, {}},
      // A styled line is drawn from its smaller x, so the style starts there in both orders.
      {"styled horizontal", {0, 0}, {7, 0}, 0xAAAA, {"#.#.#.#."}},
      {"styled shallow", {0, 0}, {4, 1}, 0xA000, {"#....", "..#.."}},
  };
  for (const auto& c : cases) {
    for (const bool exchanged : {false, true}) {
      set_graphics_screen(screen);
      // Exchanging the ends is a real test of the rule, since stepping 4x1 from its right end
      // would put four pixels in the upper row instead of the lower. The cursor follows the order
      // of the call, not of the drawing, so it must end at the second point given.
      const Point from = exchanged ? c.p2 : c.p1, to = exchanged ? c.p1 : c.p2;
      draw_line(screen, from, to, foreground_colour, c.style);
      EXPECT_TRUE(frame_shows(screen.frame, 0, 0, c.picture)) << c.name << (exchanged ? ", exchanged" : "");
      EXPECT_EQ(screen.cursor, to) << c.name;
    }
  }
}

TEST_F(ScreenTest, StyledVerticalLinesRunFromPointOneWithBit15First) {
  // The line has sixteen pixels, so the style is used exactly once: bit 15 lights y = 20 and bit 0
  // lights y = 35.
  draw_line(screen, pt(10, 20), pt(10, 35), foreground_colour, 0x8001);
  EXPECT_TRUE(frame_lights(screen.frame, {{10, 20}, {10, 35}}));

  set_graphics_screen(screen);
  // With the ends exchanged, bit 15 lights y = 35. Vertical lines are not reordered, unlike styled
  // lines whose ends differ in x, so here the order of the arguments changes the picture.
  draw_line(screen, pt(10, 35), pt(10, 20), foreground_colour, 0x8000);
  EXPECT_TRUE(frame_lights(screen.frame, {{10, 35}}));

  // The seventeenth pixel uses bit 15 again.
  set_graphics_screen(screen);
  draw_line(screen, pt(0, 0), pt(0, 16), foreground_colour, 0x8000);
  EXPECT_TRUE(frame_lights(screen.frame, {{0, 0}, {0, 16}}));
}

TEST_F(ScreenTest, RealEndPointsRoundHalvesToEven) {
  // The x values 100.5 and 101.5 round to 100 and 102, and y = 10.5 rounds to 10. The result is a
  // level line of three pixels, not two.
  draw_line(screen, RealPoint{100.5f, 10}, RealPoint{101.5f, 10.5f});
  EXPECT_TRUE(frame_lights(screen.frame, {{100, 10}, {101, 10}, {102, 10}}));
  EXPECT_EQ(screen.cursor, pt(102, 10));
}

TEST_F(ScreenTest, LinesAreClippedToTheScreen) {
  draw_line(screen, pt(-10, 5), pt(10, 5));
  Pixels expected;
  for (int x = 0; x <= 10; ++x) expected.insert({x, 5});
  EXPECT_TRUE(frame_lights(screen.frame, expected));

  set_graphics_screen(screen);
  draw_line(screen, pt(630, 479), pt(700, 479));
  expected.clear();
  for (int x = 630; x <= 639; ++x) expected.insert({x, 479});
  EXPECT_TRUE(frame_lights(screen.frame, expected));

  // Both ends far outside, as far as 16 bits reach: the on-screen part of the diagonal.
  expected.clear();
  for (int k = 0; k < frame_height; ++k) expected.insert({k, k});
  // The second pair spans 65535 in each direction, more than a signed 16-bit difference can hold,
  // so the clipping arithmetic needs a wider type. The visible part ends at (479, 479), where the
  // diagonal meets the bottom edge.
  const std::pair<Point, Point> far_ends[] = {{{-1000, -1000}, {2000, 2000}}, {{-32768, -32768}, {32767, 32767}}};
  for (const auto& [p1, p2] : far_ends) {
    set_graphics_screen(screen);
    draw_line(screen, p1, p2);
    EXPECT_TRUE(frame_lights(screen.frame, expected)) << p1.x;
  }

  set_graphics_screen(screen);
  // Both ends are off the screen, so no pixel is lit, but the cursor still moves to the second
  // point.
  draw_line(screen, pt(-10, -10), pt(-1, -5));
  EXPECT_TRUE(frame_lights(screen.frame, {}));
  EXPECT_EQ(screen.cursor, pt(-1, -5));
}

TEST_F(ScreenTest, LinesStayInsideASmallerClipRectangle) {
  // The clip edges are inclusive: each of the three crossing lines keeps its pixels from 10 to 20,
  // eleven in all. The lines meet at (15, 15), which the set stores once.
  screen.clip = {10, 10, 20, 20};
  draw_line(screen, pt(0, 15), pt(30, 15));
  draw_line(screen, pt(15, 0), pt(15, 30));
  draw_line(screen, pt(0, 0), pt(30, 30));
  // Outside every edge in turn but never on the same side at both ends, and still missing the rectangle.
  draw_line(screen, pt(0, 12), pt(12, 0));
  Pixels expected;
  for (int k = 10; k <= 20; ++k) {
    expected.insert({k, 15});
    expected.insert({15, k});
    expected.insert({k, k});
  }
  EXPECT_TRUE(frame_lights(screen.frame, expected));
}

// The rectangle operations cover the same pixels whichever two opposite corners are given, in
// either order, and leave the cursor at the corner given second.
TEST_F(ScreenTest, RectanglesCoverTheSamePixelsWhicheverCornersAreGiven) {
  using Draw = void (*)(Screen&, Point, Point);
  // Captureless lambdas convert to the plain Draw pointer. The drawing functions cannot be stored
  // directly, because their default colour and style arguments are not part of a function
  // pointer's type.
  const Draw outline = [](Screen& s, Point p1, Point p2) { draw_box(s, p1, p2); };
  const Draw filled = [](Screen& s, Point p1, Point p2) { fill_box(s, p1, p2); };
  const struct {
    const char* name;
    Draw draw;
    Point top_left, bottom_right;
    std::vector<std::string> picture;
  } cases[] = {
      {"outline", outline, {2, 1}, {5, 3}, {"......", "..####", "..#..#", "..####"}},
      {"filled", filled, {1, 1}, {3, 2}, {".....", ".###.", ".###."}},
  };
  for (const auto& c : cases) {
    const Point a = c.top_left, b = c.bottom_right;
    // Both diagonals of the rectangle, each in both directions, so p1 may be any of the four
    // corners. The cursor must end at p2 even where the drawing code has to sort the coordinates.
    const std::pair<Point, Point> corners[] = {{a, b}, {b, a}, {{a.x, b.y}, {b.x, a.y}}, {{b.x, a.y}, {a.x, b.y}}};
    for (const auto& [p1, p2] : corners) {
      set_graphics_screen(screen);
      c.draw(screen, p1, p2);
      EXPECT_TRUE(frame_shows(screen.frame, 0, 0, c.picture)) << c.name << " from " << p1.x << ", " << p1.y;
      EXPECT_EQ(screen.cursor, p2) << c.name;
    }
  }
}

TEST_F(ScreenTest, BoxStyleCarriesOnFromSideToSide) {
  // Bottom (0,2)-(3,2) takes bits 15-12, top bits 11-8, right (3,0)-(3,2) bits 7-5, left bits 4-2.
  draw_box(screen, pt(0, 0), pt(3, 2), foreground_colour, 0b1010'0110'1100'1100);
  EXPECT_TRUE(frame_shows(screen.frame, 0, 0, {".###", "#..#", "#.#."}));
}

TEST_F(ScreenTest, BoxSidesOffTheScreenAreClipped) {
  // Only the right side at x = 3 and the bottom side at y = 3 reach the screen. The left and top
  // sides at -2 must vanish; clamping them to 0 would draw a false edge there.
  draw_box(screen, pt(-2, -2), pt(3, 3));
  EXPECT_TRUE(frame_shows(screen.frame, 0, 0, {"...#", "...#", "...#", "####"}));
}

TEST_F(ScreenTest, FilledBoxesRoundRealCornersHalvesToEven) {
  // The corners round to (2, 0) and (4, 2), so the box is three pixels wide and three high.
  fill_box(screen, RealPoint{1.5f, 0.5f}, RealPoint{3.5f, 2.5f});
  EXPECT_TRUE(frame_shows(screen.frame, 0, 0, {"..###", "..###", "..###"}));
}

TEST_F(ScreenTest, FilledBoxesAreClampedToTheClipRectangle) {
  fill_box(screen, pt(-5, -5), pt(2, 1));
  fill_box(screen, pt(637, 478), pt(700, 500));
  EXPECT_TRUE(frame_matches(screen.frame, [](int x, int y) {
    return ((x <= 2 && y <= 1) || (x >= 637 && y >= 478)) ? colour::white : colour::black;
  }));

  set_graphics_screen(screen);
  // A box wholly outside must draw nothing. Clamping both corners to the nearest edge without
  // checking for an empty result would light pixel (0, 0).
  fill_box(screen, pt(-10, -10), pt(-1, -1));
  EXPECT_TRUE(frame_lights(screen.frame, {}));
  EXPECT_EQ(screen.cursor, pt(-1, -1));

  // The widest box that 16-bit corners allow is 65536 pixels across, a size that itself does not
  // fit in 16 bits.
  fill_box(screen, pt(-32768, -32768), pt(32767, 32767), colour::cyan);
  EXPECT_TRUE(frame_matches(screen.frame, [](int, int) { return colour::cyan; }));

  set_graphics_screen(screen);
  screen.clip = {10, 10, 20, 20};
  fill_box(screen, pt(0, 0), pt(15, 15));
  EXPECT_TRUE(frame_matches(screen.frame, [](int x, int y) {
    return (x >= 10 && x <= 15 && y >= 10 && y <= 15) ? colour::white : colour::black;
  }));
}

// The eight mirror images of first-octant offsets around a centre.
Pixels circle_pixels(int cx, int cy, const std::vector<std::pair<int, int>>& octant) {
  Pixels pixels;
  // Each offset (a, b) is mirrored by sign and by exchanging a and b, up to eight pixels. An
  // offset with b = 0 or a = b yields repeats, which the set absorbs: (7, 0) gives four pixels and
  // (5, 5) gives four as well.
  for (const auto& [a, b] : octant) {
    for (const int sa : {a, -a}) {
      for (const int sb : {b, -b}) {
        pixels.insert({cx + sa, cy + sb});
        pixels.insert({cx + sb, cy + sa});
      }
    }
  }
  return pixels;
}

// Offsets with a >= b, one for each b from 0 to 5, where the octant ends on the diagonal. They are
// written out by hand so that the expected outline does not depend on the drawing code.
const std::vector<std::pair<int, int>> radius_7_octant = {{7, 0}, {7, 1}, {7, 2}, {6, 3}, {6, 4}, {5, 5}};

TEST_F(ScreenTest, CirclesFollowTheMidpointOutline) {
  draw_circle(screen, {100, 100}, 7);
  EXPECT_TRUE(frame_lights(screen.frame, circle_pixels(100, 100, radius_7_octant)));
  EXPECT_EQ(screen.cursor, pt(100, 100));

  set_graphics_screen(screen);
  draw_circle(screen, {100, 100}, 0);
  EXPECT_TRUE(frame_lights(screen.frame, {{100, 100}}));

  set_graphics_screen(screen);
  draw_circle(screen, {100, 100}, 1);
  EXPECT_TRUE(frame_lights(screen.frame, {{99, 100}, {101, 100}, {100, 99}, {100, 101}}));

  // The radius rounds like a coordinate: 7.4 is 7, 6.5 is 6 and 7.5 is 8.
  set_graphics_screen(screen);
  // The centre rounds too: 100.5 and 99.5 both go to the even 100, so the picture is the same as
  // for the first circle.
  draw_circle(screen, {100.5f, 99.5f}, 7.4f);
  EXPECT_TRUE(frame_lights(screen.frame, circle_pixels(100, 100, radius_7_octant)));
  set_graphics_screen(screen);
  draw_circle(screen, {100, 100}, 6.5f);
  // The rightmost pixel shows the radius used: lit at 106 and black at 107 means 6.
  EXPECT_EQ(screen.frame.at(106, 100), colour::white);
  EXPECT_EQ(screen.frame.at(107, 100), colour::black);
  set_graphics_screen(screen);
  draw_circle(screen, {100, 100}, 7.5f);
  EXPECT_EQ(screen.frame.at(108, 100), colour::white);
  EXPECT_EQ(screen.frame.at(107, 100), colour::black);
}

TEST_F(ScreenTest, CirclesAcrossTheEdgeSkipThePixelsOutside) {
  // The first two circles are centred on opposite corners of the screen, so about a quarter of
  // each is visible; the third lies wholly outside. Pixels off the screen must be dropped one by
  // one, neither clamped to the edge nor wrapped into a neighbouring row.
  draw_circle(screen, {0, 0}, 7);
  draw_circle(screen, {639, 479}, 7);
  draw_circle(screen, {-100, 240}, 7);
  Pixels expected;
  for (const auto& [x, y] : circle_pixels(0, 0, radius_7_octant)) {
    if (x >= 0 && y >= 0) expected.insert({x, y});
  }
  for (const auto& [x, y] : circle_pixels(639, 479, radius_7_octant)) {
    if (x <= 639 && y <= 479) expected.insert({x, y});
  }
  EXPECT_TRUE(frame_lights(screen.frame, expected));
}

TEST_F(ScreenTest, FloodFillInsideACircleFillsTheDiscOnly) {
  draw_circle(screen, {100, 100}, 7, colour::white);
  // The seed rounds to (100, 100), the centre. Paint and border are both white, so fill and
  // outline merge into a solid disc 15 pixels across, from 93 to 107.
  flood_fill(screen, RealPoint{100.4f, 99.6f}, colour::white, border_same_as_paint);
  EXPECT_TRUE(frame_shows(screen.frame, 93, 93,
                          {".....#####.....", "...#########...", "..###########..", ".#############.",
                           ".#############.", "###############", "###############", "###############",
                           "###############", "###############", ".#############.", ".#############.",
                           "..###########..", "...#########...", ".....#####....."}));
  EXPECT_EQ(screen.cursor, pt(100, 100));
}

TEST_F(ScreenTest, FloodFillSeededOnTheBorderColourChangesNothing) {
  draw_circle(screen, {100, 100}, 7, colour::white);
  // The seed (107, 100) is the rightmost pixel of the outline. Because it already has the border
  // colour, neither the inside nor the outside is filled, though the cursor still moves to the
  // seed.
  flood_fill(screen, pt(107, 100), colour::white, border_same_as_paint);
  EXPECT_TRUE(frame_lights(screen.frame, circle_pixels(100, 100, radius_7_octant)));
  EXPECT_EQ(screen.cursor, pt(107, 100));
}

TEST_F(ScreenTest, FloodFillDoesNotLeakThroughDiagonalSteps) {
  draw_line(screen, pt(10, 10), pt(30, 10));
  draw_line(screen, pt(30, 10), pt(30, 30));
  draw_line(screen, pt(10, 10), pt(30, 30));
  // Pixels of the diagonal side touch only at their corners. The fill may therefore spread only
  // up, down, left and right; a diagonal step would slip through to the other half and flood the
  // screen.
  flood_fill(screen, pt(25, 15));
  EXPECT_TRUE(frame_matches(screen.frame, [](int x, int y) {
    const bool outline = (y == 10 && x >= 10 && x <= 30) || (x == 30 && y >= 10 && y <= 30) ||
                         (x == y && x >= 10 && x <= 30);
    const bool inside = y >= 11 && y <= 29 && x > y && x < 30;
    return outline || inside ? colour::white : colour::black;
  }));
}

TEST_F(ScreenTest, FloodFillFollowsARegionDownAndBackUp) {
  // A U: the seed's arm, left or right, reaches the other arm only through the bottom.
  for (const Point seed : {pt(52, 52), pt(58, 52)}) {
    set_graphics_screen(screen);
    draw_box(screen, pt(50, 50), pt(60, 60));
    // The wall stops at y = 57 and the box's inside ends at y = 59, so rows 58 and 59 are the only
    // link between the arms. A fill that spread only away from its seed row would miss the far
    // arm.
    draw_line(screen, pt(55, 50), pt(55, 57));
    flood_fill(screen, seed);
    EXPECT_TRUE(frame_matches(screen.frame, [](int x, int y) {
      return x >= 50 && x <= 60 && y >= 50 && y <= 60 ? colour::white : colour::black;
    })) << seed.x;
  }
}

TEST_F(ScreenTest, FloodFillStopsAtTheClipEdges) {
  draw_line(screen, pt(0, 5), pt(5, 0));
  // The line closes off only one side of the corner triangle. The left and top edges of the screen
  // have to act as the other two borders.
  flood_fill(screen, pt(0, 0));
  EXPECT_TRUE(frame_matches(screen.frame, [](int x, int y) { return x + y <= 5 ? colour::white : colour::black; }));

  set_graphics_screen(screen);
  screen.clip = {10, 10, 20, 20};
  // Nothing is drawn as a border here, so the clip rectangle alone stops the fill, and its edge
  // pixels are painted too.
  flood_fill(screen, pt(15, 15));
  EXPECT_TRUE(frame_matches(screen.frame, [](int x, int y) {
    return x >= 10 && x <= 20 && y >= 10 && y <= 20 ? colour::white : colour::black;
  }));

  set_graphics_screen(screen);
  // A seed outside the clip rectangle paints nothing, but the cursor still goes there.
  flood_fill(screen, pt(-1, 5));
  EXPECT_TRUE(frame_lights(screen.frame, {}));
  EXPECT_EQ(screen.cursor, pt(-1, 5));
}

TEST_F(ScreenTest, FloodFillWithAnotherPaintColourStopsAtTheBorderColour) {
  draw_box(screen, pt(50, 50), pt(60, 60), colour::white);
  // The outline has to stay white: border pixels stop the fill and are not repainted.
  flood_fill(screen, pt(55, 55), colour::red, colour::white);
  EXPECT_TRUE(frame_matches(screen.frame, [](int x, int y) {
    if (x < 50 || x > 60 || y < 50 || y > 60) return colour::black;
    return x == 50 || x == 60 || y == 50 || y == 60 ? colour::white : colour::red;
  }));

  // The border stands for the paint colour, not the foreground, so the white outline does not stop
  // a red fill.
  set_graphics_screen(screen);
  draw_box(screen, pt(50, 50), pt(60, 60), colour::white);
  flood_fill(screen, pt(55, 55), colour::red, border_same_as_paint);
  EXPECT_TRUE(frame_matches(screen.frame, [](int, int) { return colour::red; }));

  // With the foreground as paint too, the border is the foreground: the fill stops at the outline.
  set_graphics_screen(screen);
  draw_box(screen, pt(50, 50), pt(60, 60), colour::white);
  flood_fill(screen, pt(55, 55), foreground_colour, border_same_as_paint);
  EXPECT_TRUE(frame_matches(screen.frame, [](int x, int y) {
    return x >= 50 && x <= 60 && y >= 50 && y <= 60 ? colour::white : colour::black;
  }));
}

TEST_F(ScreenTest, ClearScreenBlanksResetsThePenAndCentresTheCursor) {
  // The full-screen box leaves light grey as the drawing colour and the lines below change the
  // pen, so the checks after clear_screen can tell a real reset from values that were already
  // right.
  fill_box(screen, pt(0, 0), pt(639, 479), colour::light_grey);
  screen.pen.scale = 3;
  screen.pen.fraction_x = 0;
  screen.pen.angle_cos = 1;
  clear_screen(screen);
  EXPECT_TRUE(frame_lights(screen.frame, {}));
  EXPECT_EQ(screen.cursor, pt(320, 240));
  EXPECT_EQ(screen.drawing_colour, colour::white);
  EXPECT_EQ(screen.pen.scale, 0);
  EXPECT_EQ(screen.pen.fraction_x, 128);
  EXPECT_EQ(screen.pen.angle_cos, 0.0f);
}

TEST_F(ScreenTest, ClearScreenBlanksOnlyTheClipRectangle) {
  fill_box(screen, pt(0, 0), pt(639, 479), colour::light_grey);
  // The middle of this rectangle is (19.5, 29.5) and the expected cursor is (20, 30), just as the
  // full screen's middle (319.5, 239.5) gives (320, 240). Outside the rectangle the grey remains,
  // so clearing is bound by the clip like the drawing operations.
  screen.clip = {10, 20, 29, 39};
  clear_screen(screen);
  EXPECT_TRUE(frame_matches(screen.frame, [](int x, int y) {
    return x >= 10 && x <= 29 && y >= 20 && y <= 39 ? colour::black : colour::light_grey;
  }));
  EXPECT_EQ(screen.cursor, pt(20, 30));
  screen.clip = {0, 0, 4, 4};
  clear_screen(screen);
  EXPECT_EQ(screen.cursor, pt(2, 2));
}

TEST(SetGraphicsScreen, ResetsEverythingButTheDrawingColour) {
  // The test needs no fixture, since SetUp would already have called the function under test. The
  // fields set below get values that differ from the expected ones, so a field that is not reset
  // shows up.
  Screen screen;
  screen.frame.pixels.fill(colour::magenta);
  screen.foreground = colour::cyan;
  screen.background = colour::green;
  screen.drawing_colour = colour::light_blue;
  screen.cursor = pt(1, 2);
  screen.clip = {1, 2, 3, 4};
  screen.pen.scale = 8;
  screen.text_row = 5;
  screen.text_column = 7;
  set_graphics_screen(screen);
  EXPECT_TRUE(frame_lights(screen.frame, {}));
  EXPECT_EQ(screen.foreground, colour::white);
  EXPECT_EQ(screen.background, colour::black);
  // The one survivor: the drawing colour keeps its value here, whereas clear_screen sets it to
  // white.
  EXPECT_EQ(screen.drawing_colour, colour::light_blue);
  EXPECT_EQ(screen.cursor, pt(320, 240));
  EXPECT_EQ(screen.clip.left, 0);
  EXPECT_EQ(screen.clip.top, 0);
  EXPECT_EQ(screen.clip.right, 639);
  EXPECT_EQ(screen.clip.bottom, 479);
  EXPECT_EQ(screen.pen.scale, 0);
  EXPECT_TRUE(screen.graphics_set);
  EXPECT_EQ(screen.text_row, 1);
  EXPECT_EQ(screen.text_column, 1);
}

TEST_F(ScreenTest, TheLineOperationTakesModesZeroToTwoOnly) {
  // Mode 2 fills the box, so both rows from (1, 1) to (3, 2) are solid.
  draw_shape(screen, pt(1, 1), pt(3, 2), foreground_colour, 0xFFFF, 2);
  EXPECT_TRUE(frame_shows(screen.frame, 0, 0, {"....", ".###", ".###"}));
  for (const int16_t mode : {-1, 3, 100}) {
    EXPECT_EQ(failure_of([&] { draw_shape(screen, pt(1, 1), pt(3, 2), foreground_colour, 0xFFFF, mode); }),
              "Illegal function call")
        << mode;
  }
}

TEST(SineCosine, AreTheOrdinaryFunctionsBelowTwoToThe31) {
  EXPECT_EQ(sine(0), 0.0);
  EXPECT_EQ(cosine(0), 1.0);
  EXPECT_NEAR(sine(M_PI / 6), 0.5, 1e-15);
  EXPECT_NEAR(cosine(M_PI / 3), 0.5, 1e-15);
  // Both arguments lie just inside the limit of 2^31 in magnitude, and the results must equal the
  // standard functions exactly. The limit itself, with either sign, is an error, which
  // FailuresCarryTheirMessages checks.
  EXPECT_EQ(cosine(2147483647.0), std::cos(2147483647.0));
  EXPECT_EQ(sine(-2147483647.5), std::sin(-2147483647.5));
}

TEST_F(ScreenTest, FailuresCarryTheirMessages) {
  // std::function gives the different lambda types one element type. The actions hold the
  // fixture's screen by reference and run only in the loop below, where failure_of turns each
  // failure into its message.
  const std::pair<std::function<void()>, const char*> cases[] = {
      {[&] { sine(2147483648.0); }, "Illegal function call"},
      {[&] { cosine(-2147483648.0); }, "Illegal function call"},
      {[&] { cosine(1e300); }, "Illegal function call"},
      {[&] { draw_circle(screen, {100, 100}, -1); }, "Illegal function call"},
      {[&] { draw_circle(screen, {100, 100}, 5, -2); }, "Illegal function call"},
      {[&] { draw_circle(screen, {100, 100}, 40000); }, "Overflow"},
      {[&] { draw_circle(screen, {40000, 100}, 5); }, "Overflow"},
      {[&] { draw_line(screen, RealPoint{0, 0}, RealPoint{0, -32769}); }, "Overflow"},
      {[&] { fill_box(screen, RealPoint{32768, 0}, RealPoint{0, 0}); }, "Overflow"},
      {[&] { draw_box(screen, RealPoint{0, 0}, RealPoint{1e9f, 0}); }, "Overflow"},
      {[&] { flood_fill(screen, RealPoint{0, 99999}); }, "Overflow"},
  };
  for (const auto& [action, message] : cases) {
    EXPECT_EQ(failure_of(action), message);
  }
  // A failed call must leave no pixels behind. Some cases have a valid first point and an
  // overflowing second one, so both need converting before drawing starts.
  EXPECT_TRUE(frame_lights(screen.frame, {}));
}

}  // namespace
