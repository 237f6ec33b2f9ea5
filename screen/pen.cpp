// The pen-command language: one left-to-right pass over the string that moves, draws and fills with the pen.
#include "pen.h"

#include <cmath>
#include <cstddef>
#include <cstdint>

#include "failure.h"

namespace {

constexpr char illegal_call[] = "Illegal function call";

// The screen's aspect factor: 1 for square pixels, so an angle is a plain rotation.
constexpr double aspect = 1;

// Wraps an integer to signed 16 bits, as the pen's arithmetic does.
int16_t wrap16(int value) { return static_cast<int16_t>(static_cast<uint16_t>(value)); }

bool is_digit(char c) { return c >= '0' && c <= '9'; }

// A cursor over the command string, read in place. Blanks and tabs are skipped wherever they stand,
// and the letters a-z are read as A-Z.
class Reader {
 public:
  explicit Reader(std::string_view text) : text_(text) {}

  // True when nothing but blanks and tabs is left.
  bool at_end() {
    skip_blanks();
    return at_ == text_.size();
  }
  // The next character without taking it; Failure when the string has ended.
  char peek() {
    if (at_end()) fail(illegal_call);
    const char c = text_[at_];
    return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
  }
  // Takes the next character; Failure when the string has ended.
  char take() {
    const char c = peek();
    ++at_;
    return c;
  }

 private:
  void skip_blanks() {
    while (at_ < text_.size() && (text_[at_] == ' ' || text_[at_] == '\t')) ++at_;
  }

  std::string_view text_;
  std::size_t at_ = 0;
};

// A number read from the string; not given when no digit came, or when a negated value is 0.
struct Number {
  int16_t value = 0;
  bool given = false;
};

// One draw_pen call: the reader, the two per-call flags and the screen whose pen it moves.
class PenRun {
 public:
  PenRun(Screen& screen, std::string_view commands) : screen_(screen), in_(commands) {}

  void run() {
    while (!in_.at_end()) command();
  }

 private:
  void command() {
    switch (in_.take()) {
      case 'U': return step(0, -1);
      case 'D': return step(0, 1);
      case 'L': return step(-1, 0);
      case 'R': return step(1, 0);
      case 'E': return step(1, -1);
      case 'F': return step(1, 1);
      case 'G': return step(-1, 1);
      case 'H': return step(-1, -1);
      case 'M': return move();
      case 'B': no_draw_ = true; return;
      case 'N': no_update_ = true; return;
      case 'C': return colour();
      case 'S': return scale();
      case 'A': return quarter_turn();
      case 'T': return turn();
      case 'P': return paint();
      // X would perform a string variable of the calling program; there are none to name, so it fails
      // like any other character that is not a command, bytes of code 128 or more included.
      default: fail(illegal_call);
    }
  }

  // A signed number; "," is left for the caller, a ";" after it is dropped.
  Number number() {
    bool negative = false, had_minus = false;
    char c = in_.peek();
    while (c == '+' || c == '-') {
      if (c == '-') {
        negative = !negative;
        had_minus = true;
      }
      in_.take();
      c = in_.peek();
    }
    if (c == '=') fail(illegal_call);  // no numeric variables to refer to
    uint16_t value = 0;
    int digits = 0;
    while (digits < 5 && !in_.at_end() && is_digit(in_.peek())) {
      value = static_cast<uint16_t>(value * 10 + (in_.take() - '0'));
      ++digits;
    }
    // A fifth digit is only allowed as the last character of the string.
    if (digits == 5 && !in_.at_end()) fail(illegal_call);
    if (!in_.at_end() && in_.peek() == ';') in_.take();
    if (negative) value = static_cast<uint16_t>(0u - value);
    if (digits == 0 || (had_minus && value == 0)) return {};
    return {static_cast<int16_t>(value), true};
  }

  // The count after a letter: 1, not given, at the end of the string or without a number (a letter
  // that starts the next command reads as no number).
  Number count() {
    if (in_.at_end()) return {1, false};
    const Number n = number();
    return n.given ? n : Number{1, false};
  }

  int16_t required_count() {
    const Number n = count();
    if (!n.given) fail(illegal_call);
    return n.value;
  }

  void expect_comma() {
    if (in_.take() != ',') fail(illegal_call);
  }

  // U D L R E F G H: a relative move by the count in the direction (sx, sy).
  void step(int sx, int sy) {
    const int n = count().value;
    move_by(wrap16(sx * n), wrap16(sy * n));
  }

  // M x,y: relative when x starts with a sign, else absolute with no scale or angle.
  void move() {
    const char kind = in_.peek();
    const int16_t x = number().value;
    expect_comma();
    const int16_t y = number().value;
    if (kind == '+' || kind == '-') return move_by(x, y);
    // The fraction becomes one half before the stroke, so also when N keeps the pen in place.
    screen_.pen.fraction_x = screen_.pen.fraction_y = 128;
    finish_move({x, y}, 128, 128);
  }

  void colour() { screen_.drawing_colour = resolve_colour(screen_, required_count()); }

  void scale() {
    const int16_t n = required_count();
    if (n < 1 || n > 255) fail(illegal_call);
    screen_.pen.scale = static_cast<uint8_t>(n);
  }

  // A n: n quarter turns, from the low 8 bits of n.
  void quarter_turn() {
    const int quarters = required_count() & 0xFF;
    if (quarters > 3) fail(illegal_call);
    set_angle(90 * quarters);
  }

  // TA d: d degrees, -360 to 360.
  void turn() {
    if (in_.take() != 'A') fail(illegal_call);
    int degrees = number().value;
    if (degrees < 0) degrees += 360;
    if (degrees < 0 || degrees > 360) fail(illegal_call);
    set_angle(degrees);
  }

  // P fill,border: the pen colour becomes the fill colour; the region around the pen is flooded.
  void paint() {
    const int16_t fill = number().value;
    expect_comma();
    const int16_t border = number().value;
    screen_.drawing_colour = resolve_colour(screen_, fill);
    // A seed outside the clip rectangle paints nothing; the pen stays where it is.
    flood_fill(screen_, screen_.cursor, screen_.drawing_colour, resolve_colour(screen_, border));
  }

  void set_angle(int degrees) {
    const double theta = degrees * static_cast<double>(0.017453292f);
    screen_.pen.angle_cos = static_cast<float>(std::cos(theta));
    screen_.pen.angle_minus_sin = static_cast<float>(-aspect * std::sin(theta));
    screen_.pen.angle_sin = static_cast<float>(std::sin(theta) / aspect);
  }

  // A relative move by (dx, dy) through the scale and the angle, carrying the pen's 1/256 fractions.
  void move_by(int16_t dx, int16_t dy) {
    const PenState& pen = screen_.pen;
    if (pen.scale != 0) {
      dx = static_cast<int16_t>(wrap16(dx * pen.scale) / 4);
      dy = static_cast<int16_t>(wrap16(dy * pen.scale) / 4);
    }
    int whole_x = dx, whole_y = dy;
    uint8_t fraction_x = pen.fraction_x, fraction_y = pen.fraction_y;
    if (pen.angle_cos != 0 || pen.angle_minus_sin != 0 || pen.angle_sin != 0) {
      const double x = dx * static_cast<double>(pen.angle_cos) + dy * static_cast<double>(pen.angle_sin);
      const double y = dy * static_cast<double>(pen.angle_cos) + dx * static_cast<double>(pen.angle_minus_sin);
      whole_x = carry(x, fraction_x);
      whole_y = carry(y, fraction_y);
    }
    finish_move({wrap16(screen_.cursor.x + whole_x), wrap16(screen_.cursor.y + whole_y)}, fraction_x,
                fraction_y);
  }

  // Rounds an offset to 1/256 pixel (halves to even) and adds its fraction to `fraction`;
  // returns the whole pixels, rounded down, plus the carry.
  static int carry(double offset, uint8_t& fraction) {
    // |offset| is at most 2 * 32768, so the 1/256 count fits easily in 32 bits.
    const auto in_256ths = static_cast<int32_t>(std::nearbyint(offset * 256));
    const int sum = fraction + (in_256ths & 0xFF);
    fraction = static_cast<uint8_t>(sum & 0xFF);
    return (in_256ths >> 8) + (sum >> 8);  // arithmetic shift: floor division by 256
  }

  // Draws the stroke to `target` unless B, moves the pen there unless N, and clears both flags.
  void finish_move(Point target, uint8_t fraction_x, uint8_t fraction_y) {
    const Point from = screen_.cursor;
    if (!no_draw_) draw_line(screen_, from, target, screen_.drawing_colour);
    if (no_update_) {
      screen_.cursor = from;
    } else {
      screen_.cursor = target;
      screen_.pen.fraction_x = fraction_x;
      screen_.pen.fraction_y = fraction_y;
    }
    no_draw_ = no_update_ = false;
  }

  Screen& screen_;
  Reader in_;
  bool no_draw_ = false;    // B: the next move does not draw
  bool no_update_ = false;  // N: the next move leaves the pen where it was
};

}  // namespace

void draw_pen(Screen& screen, std::string_view commands) {
  if (!screen.graphics_set) fail(illegal_call);
  PenRun(screen, commands).run();
}
