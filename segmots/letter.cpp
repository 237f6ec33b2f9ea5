// Draws a sixteen-segment letter: each lit segment is moved to, outlined and filled with pen commands.
#include "letter.h"

#include <array>
#include <string>

#include "failure.h"
#include "number_text.h"
#include "pen.h"

namespace {

// Each shape outlines its segment from the start point, steps one pixel inside without drawing,
// fills up to the white outline and steps back.
constexpr std::string_view horizontal_bar = "e5 r40 f5 g5 l40 h5 br p15,15 bl";
constexpr std::string_view vertical_bar = "f5 d70 g5 h5 u70 e5 bd p15,15 bu";
constexpr std::string_view rising_diagonal = "r7 m+31,-59 u9 l7 m-31,+58 d9 br p15,15 bl";
constexpr std::string_view falling_diagonal = "r7 m+31,+59 d9 l7 m-31,-59 u8 br p15,15 bl";

// A segment: its start point's offset from the letter origin and its shape.
struct Segment {
  int dx, dy;
  std::string_view shape;
};

// Segments 1-8 run clockwise round the frame from the top left, 9-16 clockwise round the centre
// from the top; they are tested and drawn in this order.
constexpr std::array<Segment, 16> segments{{
    {0, 0, horizontal_bar},      {50, 0, horizontal_bar},    {100, 0, vertical_bar},
    {100, 80, vertical_bar},     {50, 160, horizontal_bar},  {0, 160, horizontal_bar},
    {0, 80, vertical_bar},       {0, 0, vertical_bar},       {50, 0, vertical_bar},
    {56, 74, rising_diagonal},   {50, 80, horizontal_bar},   {56, 86, falling_diagonal},
    {50, 80, vertical_bar},      {6, 154, rising_diagonal},  {0, 80, horizontal_bar},
    {6, 6, falling_diagonal},
}};

}  // namespace

void draw_letter(Screen& screen, const WordTables& tables, float x, float y, std::string_view letter) {
  if (letter.empty()) fail("Illegal function call");
  const int map_number = static_cast<unsigned char>(letter.front()) - 96;
  if (map_number < 1 || map_number > segment_map_count) return;
  const std::string& map = tables.maps[static_cast<size_t>(map_number) - 1];
  for (size_t b = 0; b < segments.size() && b < map.size(); ++b) {
    if (map[b] != '1') continue;
    const Segment& segment = segments[b];
    const float start_x = x + static_cast<float>(segment.dx);
    const float start_y = y + static_cast<float>(segment.dy);
    draw_pen(screen, "BM" + number_text(start_x) + "," + number_text(start_y));
    draw_pen(screen, segment.shape);
  }
}
