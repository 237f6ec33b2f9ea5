// The drawing primitives over the screen state: point rounding, clipping, lines, boxes, circles, fills.
#include "screen.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <deque>
#include <new>
#include <utility>

#include "arithmetic.h"
#include "failure.h"

namespace {

bool inside(const ClipRect& clip, int x, int y) {
  return x >= clip.left && x <= clip.right && y >= clip.top && y <= clip.bottom;
}

Point centre_of(const ClipRect& clip) {
  return {static_cast<int16_t>(clip.left + (clip.right - clip.left + 1) / 2),
          static_cast<int16_t>(clip.top + (clip.bottom - clip.top + 1) / 2)};
}

// Sets pixels x_from..x_to (in order) of row y at once.
void fill_run(Frame& frame, int y, int x_from, int x_to, uint8_t colour) {
  auto row = frame.pixels.begin() + y * frame_width;
  std::fill(row + x_from, row + x_to + 1, colour);
}

void fill_clipped_rectangle(Frame& frame, int left, int top, int right, int bottom, uint8_t colour) {
  for (int y = top; y <= bottom; ++y) fill_run(frame, y, left, right, colour);
}

// Rotates the style left by one bit and tells whether the bit that left the top was set.
bool next_style_bit(uint16_t& style) {
  const bool on = (style & 0x8000u) != 0;
  style = static_cast<uint16_t>((style << 1) | (style >> 15));
  return on;
}

// A line between two end points, in plain ints so that steps and crossings cannot overflow.
struct Segment {
  int x1, y1, x2, y2;
};

enum OutCode : unsigned { outside_left = 1, outside_right = 2, outside_top = 4, outside_bottom = 8 };

unsigned out_code(const ClipRect& clip, int x, int y) {
  unsigned code = 0;
  if (x < clip.left) code |= outside_left;
  if (x > clip.right) code |= outside_right;
  if (y < clip.top) code |= outside_top;
  if (y > clip.bottom) code |= outside_bottom;
  return code;
}

// num / den rounded to the nearest integer, halves away from zero.
int64_t rounded_quotient(int64_t num, int64_t den) {
  if (den < 0) {
    num = -num;
    den = -den;
  }
  return num >= 0 ? (2 * num + den) / (2 * den) : -((-2 * num + den) / (2 * den));
}

// Cohen-Sutherland: moves outside end points onto the clip edges (left, right, top, bottom first);
// false when no part of the segment lies inside. A moved point lies between the two end points, so it
// loses the edge's bit and gains none but those of the other end point (which ends the loop next).
bool clip_segment(const ClipRect& clip, Segment& s) {
  unsigned code1 = out_code(clip, s.x1, s.y1);
  unsigned code2 = out_code(clip, s.x2, s.y2);
  while ((code1 | code2) != 0) {
    if ((code1 & code2) != 0) return false;
    const unsigned code = code1 != 0 ? code1 : code2;
    const int64_t dx = s.x2 - s.x1, dy = s.y2 - s.y1;
    int x, y;
    // The end point with this code is beyond the edge and the other is not, so the divisor is never 0.
    if ((code & outside_left) != 0) {
      x = clip.left;
      y = static_cast<int>(s.y1 + rounded_quotient(dy * (x - s.x1), dx));
    } else if ((code & outside_right) != 0) {
      x = clip.right;
      y = static_cast<int>(s.y1 + rounded_quotient(dy * (x - s.x1), dx));
    } else if ((code & outside_top) != 0) {
      y = clip.top;
      x = static_cast<int>(s.x1 + rounded_quotient(dx * (y - s.y1), dy));
    } else {
      y = clip.bottom;
      x = static_cast<int>(s.x1 + rounded_quotient(dx * (y - s.y1), dy));
    }
    if (code == code1) {
      s.x1 = x;
      s.y1 = y;
      code1 = out_code(clip, x, y);
    } else {
      s.x2 = x;
      s.y2 = y;
      code2 = out_code(clip, x, y);
    }
  }
  return true;
}

// Draws a segment that lies inside the clip rectangle, consuming one style bit per pixel drawn
// (except for a solid horizontal run, whose style stays all ones).
void rasterise(Frame& frame, Segment s, uint8_t colour, uint16_t& style) {
  // A solid horizontal line is one run from the smaller to the larger x.
  if (style == 0xFFFF && s.y1 == s.y2) {
    fill_run(frame, s.y1, std::min(s.x1, s.x2), std::max(s.x1, s.x2), colour);
    return;
  }
  // A vertical line (a single pixel when both ends coincide) runs from point 1 towards point 2.
  if (s.x1 == s.x2) {
    const int step = s.y2 >= s.y1 ? 1 : -1;
    for (int y = s.y1;; y += step) {
      if (next_style_bit(style)) frame.at(s.x1, y) = colour;
      if (y == s.y2) break;
    }
    return;
  }
  // Any other line runs from the end with the smaller x. The minor coordinate of pixel k is
  // floor(k*m/M + 3/4): it advances once the exact line is a quarter pixel past the current one.
  if (s.x1 > s.x2) {
    std::swap(s.x1, s.x2);
    std::swap(s.y1, s.y2);
  }
  const int dx = s.x2 - s.x1;
  const int dy = s.y2 - s.y1;
  const int y_step = dy < 0 ? -1 : 1;
  const bool x_major = dx > std::abs(dy);
  const int major = x_major ? dx : std::abs(dy);
  const int minor = x_major ? std::abs(dy) : dx;
  int error = 4 * minor - major;
  int x = s.x1, y = s.y1;
  for (int k = 0; k <= major; ++k) {
    if (next_style_bit(style)) frame.at(x, y) = colour;
    if (error >= 0) {
      if (x_major) {
        y += y_step;
      } else {
        ++x;
      }
      error += 4 * (minor - major);
    } else {
      error += 4 * minor;
    }
    if (x_major) {
      ++x;
    } else {
      y += y_step;
    }
  }
}

void line(Screen& screen, Point p1, Point p2, uint8_t colour, uint16_t& style) {
  Segment s{p1.x, p1.y, p2.x, p2.y};
  if (clip_segment(screen.clip, s)) rasterise(screen.frame, s, colour, style);
}

void box(Screen& screen, Point p1, Point p2, uint8_t colour, uint16_t style) {
  line(screen, {p1.x, p2.y}, {p2.x, p2.y}, colour, style);
  line(screen, {p1.x, p1.y}, {p2.x, p1.y}, colour, style);
  line(screen, {p2.x, p1.y}, {p2.x, p2.y}, colour, style);
  line(screen, {p1.x, p1.y}, {p1.x, p2.y}, colour, style);
}

void filled_box(Screen& screen, Point p1, Point p2, uint8_t colour) {
  const ClipRect& clip = screen.clip;
  const int left = std::min(p1.x, p2.x), right = std::max(p1.x, p2.x);
  const int top = std::min(p1.y, p2.y), bottom = std::max(p1.y, p2.y);
  if (right < clip.left || left > clip.right || bottom < clip.top || top > clip.bottom) return;
  fill_clipped_rectangle(screen.frame, std::max<int>(left, clip.left), std::max<int>(top, clip.top),
                         std::min<int>(right, clip.right), std::min<int>(bottom, clip.bottom), colour);
}

// A run of a flood fill waiting to be continued into the row above (-1) or below (+1).
struct PendingRun {
  int y, left, right, direction;
};

// The flood fill of one seed inside the clip rectangle, by horizontal runs.
class RunFill {
 public:
  RunFill(Frame& frame, const ClipRect& clip, uint8_t paint, uint8_t border)
      : frame_(frame), clip_(clip), paint_(paint), border_(border) {}

  void fill_from(int x, int y) {
    if (frame_.at(x, y) == border_) return;
    const auto [left, right] = run_through(x, y);
    if (!paint(y, left, right)) return;
    pending_.push_back({y, left, right, -1});
    pending_.push_back({y, left, right, +1});
    while (!pending_.empty()) {
      const PendingRun run = pending_.front();
      pending_.pop_front();
      continue_run(run);
    }
  }

 private:
  // The widest run of non-border pixels of row y through x, stopping at the clip edges.
  std::pair<int, int> run_through(int x, int y) const {
    int left = x, right = x;
    while (left > clip_.left && frame_.at(left - 1, y) != border_) --left;
    while (right < clip_.right && frame_.at(right + 1, y) != border_) ++right;
    return {left, right};
  }

  // Paints a run unless it already has the paint colour throughout; tells whether it painted.
  bool paint(int y, int left, int right) {
    const auto row = frame_.pixels.begin() + y * frame_width;
    if (std::all_of(row + left, row + right + 1, [this](uint8_t c) { return c == paint_; })) return false;
    std::fill(row + left, row + right + 1, paint_);
    return true;
  }

  // Finds, paints and queues the new runs of the next row that touch the pixels beside a painted run.
  void continue_run(const PendingRun& run) {
    const int y = run.y + run.direction;
    if (y < clip_.top || y > clip_.bottom) return;
    for (int x = run.left; x <= run.right; ++x) {
      if (frame_.at(x, y) == border_) continue;
      const auto [left, right] = run_through(x, y);
      if (paint(y, left, right)) {
        pending_.push_back({y, left, right, run.direction});
        // Where the new run reaches beyond the old one, the row it came from may hold more of the region.
        if (left < run.left) pending_.push_back({y, left, run.left - 1, -run.direction});
        if (right > run.right) pending_.push_back({y, run.right + 1, right, -run.direction});
      }
      x = right;
    }
  }

  Frame& frame_;
  const ClipRect& clip_;
  const uint8_t paint_, border_;
  std::deque<PendingRun> pending_;
};

}  // namespace

void set_graphics_screen(Screen& screen) {
  screen.frame.pixels.fill(colour::black);
  screen.foreground = colour::white;
  screen.background = colour::black;
  screen.clip = {0, 0, frame_width - 1, frame_height - 1};
  screen.cursor = centre_of(screen.clip);
  screen.pen = PenState{};
  screen.graphics_set = true;
  screen.text_row = 1;
  screen.text_column = 1;
}

void clear_screen(Screen& screen) {
  const ClipRect& clip = screen.clip;
  fill_clipped_rectangle(screen.frame, clip.left, clip.top, clip.right, clip.bottom, screen.background);
  screen.drawing_colour = screen.foreground;
  screen.pen = PenState{};
  screen.cursor = centre_of(clip);
}

Point to_pixel(RealPoint point) { return {round_to_int16(point.x), round_to_int16(point.y)}; }

uint8_t resolve_colour(const Screen& screen, int16_t colour) {
  if (colour == foreground_colour) return screen.foreground;
  const auto low = static_cast<uint8_t>(colour & 0xFF);
  return low > colour::white ? colour::white : low;
}

void draw_shape(Screen& screen, Point p1, Point p2, int16_t colour, uint16_t style, int16_t mode) {
  if (mode < 0 || mode > 2) fail("Illegal function call");
  const uint8_t ink = resolve_colour(screen, colour);
  screen.cursor = p2;
  screen.drawing_colour = ink;
  switch (mode) {
    case 0:
      line(screen, p1, p2, ink, style);
      break;
    case 1:
      box(screen, p1, p2, ink, style);
      break;
    default:
      filled_box(screen, p1, p2, ink);
      break;
  }
}

void draw_line(Screen& screen, Point p1, Point p2, int16_t colour, uint16_t style) {
  draw_shape(screen, p1, p2, colour, style, 0);
}

void draw_line(Screen& screen, RealPoint p1, RealPoint p2, int16_t colour, uint16_t style) {
  const Point from = to_pixel(p1);
  draw_line(screen, from, to_pixel(p2), colour, style);
}

void draw_box(Screen& screen, Point p1, Point p2, int16_t colour, uint16_t style) {
  draw_shape(screen, p1, p2, colour, style, 1);
}

void draw_box(Screen& screen, RealPoint p1, RealPoint p2, int16_t colour, uint16_t style) {
  const Point from = to_pixel(p1);
  draw_box(screen, from, to_pixel(p2), colour, style);
}

void fill_box(Screen& screen, Point p1, Point p2, int16_t colour) { draw_shape(screen, p1, p2, colour, 0xFFFF, 2); }

void fill_box(Screen& screen, RealPoint p1, RealPoint p2, int16_t colour) {
  const Point from = to_pixel(p1);
  fill_box(screen, from, to_pixel(p2), colour);
}

void draw_circle(Screen& screen, RealPoint centre, float radius, int16_t colour) {
  const Point c = to_pixel(centre);
  if (radius < 0 || colour < foreground_colour) fail("Illegal function call");
  const int r = round_to_int16(radius);
  const uint8_t ink = resolve_colour(screen, colour);
  screen.cursor = c;
  screen.drawing_colour = ink;
  const auto plot = [&](int x, int y) {
    if (inside(screen.clip, x, y)) screen.frame.at(x, y) = ink;
  };
  // Midpoint circle: (a, b) walks the first octant from (0, r); each step plots its eight mirror images.
  int a = 0, b = r, d = 1 - r;
  while (true) {
    for (const int sa : {a, -a}) {
      for (const int sb : {b, -b}) {
        plot(c.x + sb, c.y + sa);
        plot(c.x + sa, c.y + sb);
      }
    }
    if (a >= b) break;
    if (d >= 0) {
      d += 2 * (a - b) + 5;
      --b;
    } else {
      d += 2 * a + 3;
    }
    ++a;
  }
}

void flood_fill(Screen& screen, Point seed, int16_t paint, int16_t border) {
  const uint8_t paint_colour = resolve_colour(screen, paint);
  // The border stands for the paint argument, which may in turn stand for the foreground colour.
  const uint8_t border_colour = resolve_colour(screen, border == border_same_as_paint ? paint : border);
  screen.cursor = seed;
  screen.drawing_colour = paint_colour;
  if (!inside(screen.clip, seed.x, seed.y)) return;
  try {
    RunFill(screen.frame, screen.clip, paint_colour, border_colour).fill_from(seed.x, seed.y);
  } catch (const std::bad_alloc&) {
    fail("Out of memory");
  }
}

void flood_fill(Screen& screen, RealPoint seed, int16_t paint, int16_t border) {
  flood_fill(screen, to_pixel(seed), paint, border);
}
