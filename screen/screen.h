// The graphics screen state and its drawing primitives: lines, boxes, circles, flood fill.
#pragma once

#include <cstdint>

#include "frame.h"

// A pixel position as two signed 16-bit integers.
struct Point {
  int16_t x, y;
  bool operator==(const Point&) const = default;
};

// A position as two 32-bit reals, rounded to a pixel (halves to even) by each operation.
struct RealPoint {
  float x, y;
};

// The rectangle outside which nothing is written, both ends included.
struct ClipRect {
  int16_t left, top, right, bottom;
};

// The pen of the pen-command language; its position is the graphics cursor.
struct PenState {
  uint8_t fraction_x = 128, fraction_y = 128;  // 1/256 of a pixel beyond the position
  uint8_t scale = 0;                           // 0: none; else counts times scale/4
  float angle_cos = 0, angle_minus_sin = 0, angle_sin = 0;  // all 0: no angle set
};

// The colour argument that stands for the screen's foreground colour (white throughout the system).
constexpr int16_t foreground_colour = -1;
// The border argument of flood_fill that stands for its paint argument as given, not for the
// foreground: a fill in another colour then stops only at pixels of that colour, and with a paint
// argument of foreground_colour as well the border is the foreground colour.
constexpr int16_t border_same_as_paint = -1;

// The 16-colour graphics screen: pixels, colours, cursor, clip rectangle, pen and text cursor.
struct Screen {
  Frame frame;
  uint8_t foreground = colour::white, background = colour::black;
  uint8_t drawing_colour = colour::black;
  Point cursor{320, 240};
  ClipRect clip{0, 0, frame_width - 1, frame_height - 1};
  PenState pen;
  bool graphics_set = false;
  int text_row = 1, text_column = 1;  // next text cell, counted from 1
};

// Switches to the graphics screen: all pixels 0, colours, clip, pen and cursor reset; drawing colour kept.
void set_graphics_screen(Screen& screen);
// Sets the clip rectangle to the background colour; drawing colour the foreground, pen reset, cursor to the centre.
void clear_screen(Screen& screen);

// Rounds a real point to pixels, halves to even; Failure "Overflow" outside -32768..32767.
Point to_pixel(RealPoint point);
// Resolves a colour argument: foreground_colour is the foreground, 0-15 unchanged, any other low byte
// above 15 is white.
uint8_t resolve_colour(const Screen& screen, int16_t colour);

// The line operation: mode 0 line, 1 box outline, 2 filled box; Failure "Illegal function call" for another mode.
void draw_shape(Screen& screen, Point p1, Point p2, int16_t colour, uint16_t style, int16_t mode);

// Draws the line from p1 to p2, both ends included, with a line style, clipped; cursor to p2.
void draw_line(Screen& screen, Point p1, Point p2, int16_t colour = foreground_colour, uint16_t style = 0xFFFF);
void draw_line(Screen& screen, RealPoint p1, RealPoint p2, int16_t colour = foreground_colour, uint16_t style = 0xFFFF);
// Draws the outline of the rectangle with these corners, the style carrying on from side to side; cursor to p2.
void draw_box(Screen& screen, Point p1, Point p2, int16_t colour = foreground_colour, uint16_t style = 0xFFFF);
void draw_box(Screen& screen, RealPoint p1, RealPoint p2, int16_t colour = foreground_colour, uint16_t style = 0xFFFF);
// Sets every pixel of the rectangle, edges included, clamped to the clip rectangle; cursor to p2.
void fill_box(Screen& screen, Point p1, Point p2, int16_t colour = foreground_colour);
void fill_box(Screen& screen, RealPoint p1, RealPoint p2, int16_t colour = foreground_colour);
// Draws the midpoint circle outline, clipped; Failure "Illegal function call" for a negative radius or a
// colour below foreground_colour.
void draw_circle(Screen& screen, RealPoint centre, float radius, int16_t colour = foreground_colour);
// Paints the 4-connected region around the seed up to the border colour, inside the clip rectangle;
// a border of border_same_as_paint is the paint argument resolved, not the foreground. Nothing is
// painted from a seed outside the clip rectangle or on the border colour. Failure "Out of memory"
// when the queue of pending runs cannot grow.
void flood_fill(Screen& screen, Point seed, int16_t paint = foreground_colour, int16_t border = border_same_as_paint);
void flood_fill(Screen& screen, RealPoint seed, int16_t paint = foreground_colour,
                int16_t border = border_same_as_paint);
