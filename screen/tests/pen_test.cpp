// Tests of the pen-command language: reading, moves, flags, scale, angles with their fractions, fill, errors.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <initializer_list>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "failure_of.h"
#include "pen.h"
#include "screen.h"

namespace {

using Pixel = std::pair<int, int>;  // x, y

constexpr const char* illegal = "Illegal function call";

// The pixels of a horizontal, vertical or 45-degree segment from a to b, both ends included.
std::vector<Pixel> segment(Pixel a, Pixel b) {
  const int sx = (b.first > a.first) - (b.first < a.first);
  const int sy = (b.second > a.second) - (b.second < a.second);
  const int steps = std::max(std::abs(b.first - a.first), std::abs(b.second - a.second));
  std::vector<Pixel> pixels;
  for (int k = 0; k <= steps; ++k) pixels.push_back({a.first + k * sx, a.second + k * sy});
  return pixels;
}

std::vector<Pixel> join(std::initializer_list<std::vector<Pixel>> parts) {
  std::vector<Pixel> all;
  for (const auto& part : parts) all.insert(all.end(), part.begin(), part.end());
  std::sort(all.begin(), all.end());
  all.erase(std::unique(all.begin(), all.end()), all.end());
  return all;
}

// Every pixel that is not black, ordered by x then y.
std::vector<Pixel> lit_pixels(const Screen& screen) {
  std::vector<Pixel> lit;
  for (int x = 0; x < frame_width; ++x) {
    for (int y = 0; y < frame_height; ++y) {
      if (screen.frame.at(x, y) != colour::black) lit.push_back({x, y});
    }
  }
  return lit;
}

Pixel pen_of(const Screen& screen) { return {screen.cursor.x, screen.cursor.y}; }

class Pen : public ::testing::Test {
 protected:
  void SetUp() override { reset(); }

  // A freshly set and cleared screen: pen at (320, 240) drawing in white.
  void reset() {
    set_graphics_screen(screen);
    clear_screen(screen);
  }

  void draw(std::string_view commands) {
    SCOPED_TRACE(std::string(commands));
    ASSERT_EQ(failure_of([&] { draw_pen(screen, commands); }), "no failure");
  }

  // The top-left corner of the screen, one string per row, '.' for black and a hex digit for a colour index;
  // checks that nothing outside the corner is lit.
  void expect_picture(const std::vector<std::string>& expected) {
    const int height = static_cast<int>(expected.size());
    const int width = static_cast<int>(expected[0].size());
    std::vector<std::string> corner;
    for (int y = 0; y < height; ++y) {
      std::string row;
      for (int x = 0; x < width; ++x) row += "0123456789abcdef"[screen.frame.at(x, y)];
      std::replace(row.begin(), row.end(), '0', '.');
      corner.push_back(row);
    }
    EXPECT_EQ(corner, expected);
    const auto lit = lit_pixels(screen);
    EXPECT_EQ(std::count_if(lit.begin(), lit.end(),
                            [&](const Pixel& p) { return p.first >= width || p.second >= height; }),
              0);
  }

  Screen screen;
};

struct PenCase {
  const char* setup;  // an earlier call; its pixels are cleared before the case is drawn
  const char* commands;
  Pixel pen;
  std::vector<Pixel> lit;
};

TEST_F(Pen, MovesDrawAndLeaveThePenWhereTheRulesSay) {
  const Pixel centre{320, 240};
  const PenCase cases[] = {
      // Reading: blanks and tabs anywhere, either case, ";" after a number, counts that are not given.
      {"", "BM 75, 160", {75, 160}, {}},
      {"", "BM 1 0 , 2 0", {10, 20}, {}},
      {"", "BM10;,20;", {10, 20}, {}},
      {"", "U", {320, 239}, segment(centre, {320, 239})},
      {"", "U;", {320, 239}, segment(centre, {320, 239})},
      {"", "U-0", {320, 239}, segment(centre, {320, 239})},
      {"", "BU--0", {320, 239}, {}},
      {"", "U0", centre, {centre}},
      {"", "U+0", centre, {centre}},
      {"", "U-5", {320, 245}, segment(centre, {320, 245})},
      {"", "BU+5", {320, 235}, {}},
      {"", "BU--5", {320, 235}, {}},
      {"", "BU-+5", {320, 245}, {}},
      {"", "U1 2", {320, 228}, segment(centre, {320, 228})},
      {"", "\tU\t1 2\t", {320, 228}, segment(centre, {320, 228})},
      {"", "u5 r5", {325, 235}, join({segment(centre, {320, 235}), segment({320, 235}, {325, 235})})},
      {"", "U5;R5", {325, 235}, join({segment(centre, {320, 235}), segment({320, 235}, {325, 235})})},
      // Five digits only at the end of the string; digits wrap in 16 bits.
      {"", "U10000", {320, -9760}, segment(centre, {320, 0})},
      {"", "BU1000 0 ", {320, -9760}, {}},
      {"", "BU65535", {320, 241}, {}},
      {"", "BU-65535", {320, 239}, {}},
      {"", "BU65536", centre, {}},
      {"", "BU-65536", {320, 239}, {}},
      {"", "BR40000", {-25216, 240}, {}},
      {"BM9000,0", "BR9000 BR9000 BR9000", {-29536, 0}, {}},
      // The eight directions.
      {"", "BD3", {320, 243}, {}},
      {"", "BL3", {317, 240}, {}},
      {"", "E3", {323, 237}, segment(centre, {323, 237})},
      {"", "F3", {323, 243}, segment(centre, {323, 243})},
      {"", "G3", {317, 243}, segment(centre, {317, 243})},
      {"", "H3", {317, 237}, segment(centre, {317, 237})},
      // M: only the character after M decides between absolute and relative.
      {"", "BM10,-5", {10, -5}, {}},
      {"", "BM+10,-5", {330, 235}, {}},
      {"", "BM-10,5", {310, 245}, {}},
      {"", "BM-0,5", {320, 245}, {}},
      {"", "BM10,+5", {10, 5}, {}},
      {"BM0,0", "r7 m+31,-59", {38, -59}, segment({0, 0}, {7, 0})},
      // Flags: for the next move only, and only within one call.
      {"", "BNU5", centre, {}},
      {"", "NU5", centre, segment(centre, {320, 235})},
      {"", "B C3 U5", {320, 235}, {}},
      {"", "BR5U5", {325, 235}, segment({325, 240}, {325, 235})},
      {"", "NR5U5", {320, 235}, join({segment(centre, {325, 240}), segment(centre, {320, 235})})},
      {"", "BS2U5", {320, 238}, {}},
      {"B", "U5", {320, 235}, segment(centre, {320, 235})},
      {"N", "U5", {320, 235}, segment(centre, {320, 235})},
      // Scale: the product in 16 bits, the quotient truncated towards zero; absolute M unscaled.
      {"S2", "R5", {322, 240}, segment(centre, {322, 240})},
      {"S2", "L5", {318, 240}, segment(centre, {318, 240})},
      {"S2", "BU5", {320, 238}, {}},
      {"S8", "R5", {330, 240}, segment(centre, {330, 240})},
      {"S1", "BR5", {321, 240}, {}},
      {"S3", "BL5", {317, 240}, {}},
      {"S4", "BR8191", {8511, 240}, {}},
      {"S4", "BR8192", {-7872, 240}, {}},
      {"S255", "BR200", {-3314, 240}, {}},
      {"S8", "BM+5,-3", {330, 234}, {}},
      {"S8", "BM5,3", {5, 3}, {}},
      // Angles turn relative moves anticlockwise on the screen; absolute M is not turned.
      {"A1", "U10", {310, 240}, segment(centre, {310, 240})},
      {"A1", "R10", {320, 230}, segment(centre, {320, 230})},
      {"A2", "R10", {310, 240}, segment(centre, {310, 240})},
      {"A3", "R10", {320, 250}, segment(centre, {320, 250})},
      {"A256", "U10", {320, 230}, segment(centre, {320, 230})},
      {"A259", "U10", {330, 240}, segment(centre, {330, 240})},
      {"A0", "E3", {323, 237}, segment(centre, {323, 237})},
      {"TA90", "U10", {310, 240}, segment(centre, {310, 240})},
      {"TA-90", "U10", {330, 240}, segment(centre, {330, 240})},
      {"ta-270", "U10", {310, 240}, segment(centre, {310, 240})},
      {"TA360", "U10", {320, 230}, segment(centre, {320, 230})},
      {"TA-360", "U10", {320, 230}, segment(centre, {320, 230})},
      {"TA-0", "E3", {323, 237}, segment(centre, {323, 237})},
      {"A1", "BM+10,0", {320, 230}, {}},
      {"A1", "BM5,3", {5, 3}, {}},
      // 45 degrees from fractions of one half: x 7 + (128 + 18)/256, y -8 + (128 + 238)/256.
      {"TA45", "R10", {327, 233}, segment(centre, {327, 233})},
      {"TA45", "U10", {313, 233}, segment(centre, {313, 233})},
      {"BM100,100 TA 4 5", "R10", {107, 93}, segment({100, 100}, {107, 93})},
      // Offsets round to the nearest 1/256: 16 sin 9 = 640.76/256 is -641/256 (y 240 + (128 - 641)/256 down to
      // 237), 33 cos 10 = 8319.66/256 is 8320/256 (x 320 + (128 + 8320)/256 = 353, although 352.999 exactly).
      {"TA9", "BR16", {336, 237}, {}},
      {"TA10", "BR33", {353, 234}, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.setup) + " | " + c.commands);
    reset();
    draw(c.setup);
    screen.frame.pixels.fill(colour::black);
    draw(c.commands);
    EXPECT_EQ(pen_of(screen), c.pen);
    EXPECT_EQ(lit_pixels(screen), join({c.lit}));
  }
}

TEST_F(Pen, EveryErrorIsAnIllegalFunctionCall) {
  const char* const cases[] = {
      // Not a command where one must start; X and "=" have no variables to refer to.
      "Q", "Z", "5", ",", ";", "+5", "-5", "=", "B;U5", "U,R5", "U5;;", "U5 Y", "X", "XA", "\x80", "\xff",
      "U=5", "U=", "M=1,2", "TA=5",
      // A character after a fifth digit.
      "U10000R1", "U10000;", "U10000,", "U12345 6", "U123456", "M10000,5", "BM1,10000R",
      // The string ends where a character is still needed.
      "U+", "U-", "U- ", "U+-", "M", "M ", "M+", "M10", "M10,", "M,", "T", "TA", "TA-", "P", "P1", "P1,",
      "P15",
      // M or P without the comma.
      "M10;5", "M10.5", "M10R", "P1;2", "P1.2", "P15R",
      // C, S and A need a given count.
      "C", "CU", "C-0", "C;", "S", "S-0", "SR5", "A", "A-0", "AR",
      // Out of range.
      "S0", "S256", "S-1", "S65535", "A4", "A-1", "A260", "TB", "T5", "TA361", "TA-361", "TA32767"};
  for (const char* commands : cases) {
    SCOPED_TRACE(commands);
    reset();
    EXPECT_EQ(failure_of([&] { draw_pen(screen, commands); }), illegal);
  }
}

TEST_F(Pen, CommandsBeforeAnErrorHaveDrawn) {
  EXPECT_EQ(failure_of([&] { draw_pen(screen, "R5 U2 Q R5"); }), illegal);
  EXPECT_EQ(pen_of(screen), Pixel(325, 238));
  EXPECT_EQ(lit_pixels(screen), join({segment({320, 240}, {325, 240}), segment({325, 240}, {325, 238})}));

  // A count that refers to a variable fails before its command moves.
  reset();
  EXPECT_EQ(failure_of([&] { draw_pen(screen, "R2 U=5"); }), illegal);
  EXPECT_EQ(pen_of(screen), Pixel(322, 240));
  EXPECT_EQ(lit_pixels(screen), segment({320, 240}, {322, 240}));
}

TEST(PenWithoutGraphics, FailsEvenOnAnEmptyString) {
  const auto screen = std::make_unique<Screen>();
  EXPECT_EQ(failure_of([&] { draw_pen(*screen, ""); }), illegal);
  EXPECT_EQ(failure_of([&] { draw_pen(*screen, "R5"); }), illegal);
  EXPECT_EQ(pen_of(*screen), Pixel(320, 240));
  EXPECT_TRUE(lit_pixels(*screen).empty());
}

TEST_F(Pen, AnEmptyOrBlankStringDoesNothing) {
  draw("");
  draw(" \t ");
  EXPECT_EQ(pen_of(screen), Pixel(320, 240));
  EXPECT_TRUE(lit_pixels(screen).empty());
}

TEST_F(Pen, StraightMovesFollowTheScreenAndStrokesReplaceColours) {
  draw("C2 BM1,4 U3 C4 R4 C6 D2 L2");
  expect_picture({
      ".......",
      ".44446.",
      ".2...6.",
      ".2.666.",
      ".2.....",
  });
  EXPECT_EQ(pen_of(screen), Pixel(3, 3));
}

TEST_F(Pen, DiagonalMovesFollowTheScreen) {
  draw("BM1,5 E3 F2 G1 H1");
  expect_picture({
      "........",
      "........",
      "....f...",
      "...f.f..",
      "..f.f.f.",
      ".f...f..",
  });
  EXPECT_EQ(pen_of(screen), Pixel(4, 4));
}

TEST_F(Pen, AQuarterTurnRotatesMovesAnticlockwise) {
  draw("BM5,5 A1 U2 R3");
  expect_picture({
      "......",
      "......",
      "...f..",
      "...f..",
      "...f..",
      "...fff",
  });
  EXPECT_EQ(pen_of(screen), Pixel(3, 2));
}

TEST_F(Pen, ColourKeepsTheLowByteAndDrawsAbove15As15) {
  const std::pair<const char*, uint8_t> cases[] = {
      {"C3", colour::cyan},   {"c 1 2", colour::light_red}, {"C16", colour::white},   {"C-1", colour::white},
      {"C-2", colour::white}, {"C256", colour::black},      {"C258", colour::green}, {"C271", colour::white}};
  for (const auto& [commands, resolved] : cases) {
    SCOPED_TRACE(commands);
    reset();
    draw(commands);
    EXPECT_EQ(screen.drawing_colour, resolved);
    draw("U0");
    EXPECT_EQ(screen.frame.at(320, 240), resolved);
  }
}

// A sixteen-segment letter's horizontal bar, from x 75 to 125 and y 155 to 165: an outline of six
// strokes back to its start, then a fill inside it.
TEST_F(Pen, OutlinesAndFillsTheSegmentShape) {
  const auto in_outline = [](int x, int y) {
    const int d = std::abs(y - 160);
    if (d == 5) return x >= 80 && x <= 120;
    return d < 5 && (x == 75 + d || x == 125 - d);
  };
  const auto in_shape = [](int x, int y) {
    const int d = std::abs(y - 160);
    return d <= 5 && x >= 75 + d && x <= 125 - d;
  };
  const auto pixels_where = [](auto rule) {
    std::vector<Pixel> pixels;
    for (int x = 0; x < frame_width; ++x) {
      for (int y = 0; y < frame_height; ++y) {
        if (rule(x, y)) pixels.push_back({x, y});
      }
    }
    return pixels;
  };

  draw("BM 75, 160");
  draw("e5 r40 f5 g5 l40 h5");
  EXPECT_EQ(pen_of(screen), Pixel(75, 160));
  EXPECT_EQ(lit_pixels(screen), pixels_where(in_outline));
  EXPECT_EQ(lit_pixels(screen).size(), 100u);

  draw("br p15,15 bl");
  EXPECT_EQ(pen_of(screen), Pixel(75, 160));
  EXPECT_EQ(lit_pixels(screen), pixels_where(in_shape));
  EXPECT_EQ(lit_pixels(screen).size(), 501u);
  EXPECT_EQ(screen.frame.at(100, 160), colour::white);
}

// Under TA45 each R10 is x 7 + 18/256 and y -8 + 238/256: the x fraction carries on the eighth move,
// the y fraction on each of the first seven, so (100.5, 100.5) + 8 * (7.07, -7.07) ends on (157, 43).
TEST_F(Pen, FractionsCarryFromMoveToMoveAndCallToCall) {
  draw("BM100,100 TA45");
  const Pixel expected[] = {{107, 93}, {114, 86}, {121, 79}, {128, 72},
                            {135, 65}, {142, 58}, {149, 51}, {157, 43}};
  Pixel from{100, 100};
  for (const Pixel& to : expected) {
    draw("R10");
    EXPECT_EQ(pen_of(screen), to);
    // Each stroke is a 45-degree line, so the one just drawn is known whole.
    for (const Pixel& p : segment(from, {from.first + 7, from.second - 7})) {
      EXPECT_EQ(screen.frame.at(p.first, p.second), colour::white);
    }
    from = to;
  }

  reset();
  draw("BM100,100 TA45");
  for (int i = 0; i < 8; ++i) draw("BL10");
  EXPECT_EQ(pen_of(screen), Pixel(43, 157));

  reset();
  draw("BM100,100 S8 TA45 BR5");  // the scale applies before the angle: R10
  EXPECT_EQ(pen_of(screen), Pixel(107, 93));
}

TEST_F(Pen, NoUpdateKeepsTheFractionAndAbsoluteMResetsIt) {
  // Seven moves leave the fractions at 254 and 2; one more R10 then carries on both axes.
  const auto seven_moves = [this](const char* move) {
    reset();
    draw("BM100,100 TA45");
    for (int i = 0; i < 7; ++i) draw(move);
  };
  seven_moves("NR10");
  EXPECT_EQ(pen_of(screen), Pixel(100, 100));
  EXPECT_EQ(lit_pixels(screen), segment({100, 100}, {107, 93}));
  draw("BR10");
  EXPECT_EQ(pen_of(screen), Pixel(107, 93));

  seven_moves("BR10");
  EXPECT_EQ(pen_of(screen), Pixel(149, 51));
  draw("BM100,100 BR10");
  EXPECT_EQ(pen_of(screen), Pixel(107, 93));

  // An absolute move sets the fraction to one half even when it leaves the pen in place.
  seven_moves("BR10");
  draw("BNM0,0 BR10");
  EXPECT_EQ(pen_of(screen), Pixel(156, 44));
}

TEST_F(Pen, StateCarriesOverBetweenCalls) {
  draw("C3");
  draw("S8");
  draw("A1");
  draw("BM100,100");
  draw("U2");  // scaled to 4, turned to the left
  EXPECT_EQ(pen_of(screen), Pixel(96, 100));
  EXPECT_EQ(lit_pixels(screen), segment({96, 100}, {100, 100}));
  EXPECT_EQ(screen.frame.at(96, 100), colour::cyan);
}

TEST_F(Pen, ClearScreenResetsThePenAndItsColour) {
  draw("S8 C3 TA45 BM100,100");
  for (int i = 0; i < 7; ++i) draw("BR5");
  ASSERT_EQ(pen_of(screen), Pixel(149, 51));
  clear_screen(screen);
  draw("R4");  // no scale, no angle, in white, from the centre
  EXPECT_EQ(lit_pixels(screen), segment({320, 240}, {324, 240}));
  EXPECT_EQ(screen.frame.at(324, 240), colour::white);
  draw("TA45 BR10");  // fractions of one half again
  EXPECT_EQ(pen_of(screen), Pixel(331, 233));
}

TEST_F(Pen, SetGraphicsScreenResetsThePenButKeepsItsColour) {
  draw("S8 C3 TA45 BM100,100");
  for (int i = 0; i < 7; ++i) draw("BR5");
  set_graphics_screen(screen);
  draw("R4");
  EXPECT_EQ(lit_pixels(screen), segment({320, 240}, {324, 240}));
  EXPECT_EQ(screen.frame.at(324, 240), colour::cyan);
  draw("TA45 BR10");
  EXPECT_EQ(pen_of(screen), Pixel(331, 233));
}

TEST_F(Pen, PaintFillsInsideTheBorderAndKeepsTheFillColour) {
  draw("BM1,1 R4 D4 L4 U4 BM3,3 P2,15");
  EXPECT_EQ(pen_of(screen), Pixel(3, 3));
  EXPECT_EQ(screen.drawing_colour, colour::green);
  draw("BM0,7 R2");
  expect_picture({
      "........",
      ".fffff..",
      ".f222f..",
      ".f222f..",
      ".f222f..",
      ".fffff..",
      "........",
      "222.....",
  });
}

TEST_F(Pen, PaintResolvesBothColoursLikeC) {
  const char* const cases[] = {"P-1,-1", "P20,15", "P15,271", "P 1 5 , 1 5;"};
  for (const char* paint : cases) {
    SCOPED_TRACE(paint);
    reset();
    draw("BM1,1 R4 D4 L4 U4 BM3,3");
    draw(paint);
    EXPECT_EQ(screen.drawing_colour, colour::white);
    expect_picture({
        ".......",
        ".fffff.",
        ".fffff.",
        ".fffff.",
        ".fffff.",
        ".fffff.",
    });
  }
  reset();
  draw("U0 P,15");  // a missing fill reads as 0; the seed is on the border
  EXPECT_EQ(screen.drawing_colour, colour::black);
}

TEST_F(Pen, PaintOnTheBorderOrOffTheScreenPaintsNothing) {
  draw("BM1,1 R4 D4 L4 U4 BM1,3 P4,15");
  EXPECT_EQ(screen.drawing_colour, colour::red);
  draw("C15 BM-2,0 P4,15");  // relative: a sign after M always is
  EXPECT_EQ(screen.drawing_colour, colour::red);
  EXPECT_EQ(pen_of(screen), Pixel(-1, 3));
  expect_picture({
      ".......",
      ".fffff.",
      ".f...f.",
      ".f...f.",
      ".f...f.",
      ".fffff.",
  });
}

TEST_F(Pen, PaintLeavesThePenAndItsFraction) {
  draw("BM100,100 TA45");
  for (int i = 0; i < 7; ++i) draw("BR10");
  draw("P15,15");
  EXPECT_EQ(pen_of(screen), Pixel(149, 51));
  EXPECT_EQ(screen.frame.at(0, 0), colour::white);
  draw("BR10");
  EXPECT_EQ(pen_of(screen), Pixel(157, 43));
}

}  // namespace
