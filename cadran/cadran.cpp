// cadran: the hub and the three hands of the analog clock, and the once-a-second redraw loop.
#include "cadran.h"

#include <string>

#include "arithmetic.h"

namespace {

// The fixed values of the dial, as 32-bit reals; every expression over them is evaluated in double.
constexpr float pi = 3.14159f;
constexpr float centre_x = 320, centre_y = 240;
constexpr float hub_inner_radius = 7, hub_outer_radius = 15;
constexpr float hub_seed_y = 253;
constexpr float minute_length = 170, hour_length = 100, second_length = 230, tail_length = 50;
constexpr float wide_half_width = 5, second_half_width = 3;
constexpr float wide_root_radius = 2 * wide_half_width, second_root_radius = 4 * second_half_width;
constexpr float wide_root_offset = static_cast<float>(static_cast<double>(pi) / 6);
constexpr float second_root_offset = 0.252f;
constexpr float second_fill_fraction = 0.9f;
constexpr float minute_changes_to_end = 15;

// The program's state between the steps of its loop.
struct Cadran {
  std::string hours, minutes, seconds;  // the fields of the current redraw
  std::string last_key;                 // the latest poll; empty when no key was waiting
  float minute_changes = 0;
};

// A point handed to the primitives: each coordinate rounded once to a 32-bit real.
RealPoint at(double x, double y) { return {static_cast<float>(x), static_cast<float>(y)}; }

// An angle in degrees clockwise from the top, as screen radians stored in a 32-bit real.
float screen_angle(float degrees) {
  return static_cast<float>(static_cast<double>(degrees) * pi * 2 / 360 + static_cast<double>(pi) * 3 / 2);
}

// The shape of one hand: its length to the tip centre, half-width (the tip radius), root circle and
// the angular offset of the side lines' start points on that circle.
struct HandShape {
  float length, half_width, root_radius, root_offset;
};

// A hand's direction: the cosine and sine of its angle.
struct Direction {
  float angle;
  double c, s;
};

Direction direction_of(float angle) { return {angle, cosine(angle), sine(angle)}; }

// Draws a hand's tip circle, floods it, and draws its two side lines from the root circle to the
// tip circle's sides. A reach of -1 draws the same outline behind the centre (the second hand's tail).
void draw_outline(Screen& screen, const Direction& d, const HandShape& hand, double reach) {
  const double tip_x = centre_x + reach * hand.length * d.c;
  const double tip_y = centre_y + reach * hand.length * d.s;
  const RealPoint tip = at(tip_x, tip_y);
  draw_circle(screen, tip, hand.half_width, foreground_colour);
  flood_fill(screen, tip, colour::white, border_same_as_paint);
  const double w = reach * hand.half_width;
  const double plus = static_cast<double>(d.angle) + hand.root_offset;
  const double minus = static_cast<double>(d.angle) - hand.root_offset;
  draw_line(screen,
            at(centre_x + reach * hand.root_radius * cosine(plus), centre_y + reach * hand.root_radius * sine(plus)),
            at(tip_x - w * d.s, tip_y + w * d.c), foreground_colour);
  draw_line(screen,
            at(centre_x + reach * hand.root_radius * cosine(minus),
               centre_y + reach * hand.root_radius * sine(minus)),
            at(tip_x + w * d.s, tip_y - w * d.c), foreground_colour);
}

void draw_hub(Screen& screen) {
  draw_circle(screen, {centre_x, centre_y}, hub_inner_radius, colour::white);
  draw_circle(screen, {centre_x, centre_y}, hub_outer_radius, colour::white);
  flood_fill(screen, RealPoint{centre_x, hub_seed_y}, colour::white, border_same_as_paint);
}

void draw_minute_hand(Screen& screen, float angle) {
  const Direction d = direction_of(angle);
  draw_outline(screen, d, {minute_length, wide_half_width, wide_root_radius, wide_root_offset}, 1);
  // The middle of the hand.
  flood_fill(screen, at(centre_x + minute_length * d.c / 2, centre_y + minute_length * d.s / 2), colour::white,
             border_same_as_paint);
}

void draw_hour_hand(Screen& screen, float angle) {
  const Direction d = direction_of(angle);
  draw_outline(screen, d, {hour_length, wide_half_width, wide_root_radius, wide_root_offset}, 1);
  // Just inside the tip circle, on either side of the axis.
  const double along = hour_length - wide_half_width, aside = wide_half_width - 1;
  flood_fill(screen, at(centre_x + along * d.c - aside * d.s, centre_y + along * d.s + aside * d.c),
             foreground_colour, border_same_as_paint);
  flood_fill(screen, at(centre_x + along * d.c + aside * d.s, centre_y + along * d.s - aside * d.c),
             foreground_colour, border_same_as_paint);
}

void draw_second_hand(Screen& screen, float angle) {
  const Direction d = direction_of(angle);
  draw_outline(screen, d, {second_length, second_half_width, second_root_radius, second_root_offset}, 1);
  flood_fill(screen,
             at(centre_x + second_length * d.c * second_fill_fraction,
                centre_y + second_length * d.s * second_fill_fraction),
             colour::white, border_same_as_paint);
  draw_outline(screen, d, {tail_length, second_half_width, second_root_radius, second_root_offset}, -1);
  // Both seeds lie within 2 pixels of the axis, just short of the tail circle's centre; the terms
  // across the axis carry the same sign in both coordinates.
  const double along = tail_length - second_half_width, aside = second_half_width - 1;
  flood_fill(screen, at(centre_x - along * d.c - aside * d.s, centre_y - along * d.s - aside * d.c),
             foreground_colour, border_same_as_paint);
  flood_fill(screen, at(centre_x - along * d.c + aside * d.s, centre_y - along * d.s + aside * d.c),
             foreground_colour, border_same_as_paint);
}

}  // namespace

void draw_clock(Screen& screen, std::string_view hours, std::string_view minutes, std::string_view seconds) {
  const float h = field_value(hours), m = field_value(minutes), s = field_value(seconds);
  const auto second_degrees = static_cast<float>(static_cast<double>(s) * 6);
  const auto hour_degrees = static_cast<float>(static_cast<double>(h) * 30 + static_cast<double>(m) / 2);
  const auto minute_degrees = static_cast<float>(static_cast<double>(m) * 6 + static_cast<double>(s) / 10);
  draw_hub(screen);
  draw_minute_hand(screen, screen_angle(minute_degrees));
  draw_hour_hand(screen, screen_angle(hour_degrees));
  draw_second_hand(screen, screen_angle(second_degrees));
}

void run_cadran(Machine& machine) {
  set_graphics_screen(machine.screen);
  Cadran state;
  while (true) {
    clear_screen(machine.screen);
    // Three readings, as the clock may tick between them; each field is drawn as read.
    state.seconds = cut_field(read_time_string(machine), time_field::seconds);
    state.hours = cut_field(read_time_string(machine), time_field::hours);
    state.minutes = cut_field(read_time_string(machine), time_field::minutes);
    draw_clock(machine.screen, state.hours, state.minutes, state.seconds);
    // Until the seconds field of a fresh reading differs from the drawn one, or a key has arrived.
    state.last_key = wait_for_change_or_key(machine, time_field::seconds, state.seconds);
    if (cut_field(read_time_string(machine), time_field::minutes) != state.minutes) state.minute_changes += 1;
    if (!state.last_key.empty()) return;
    if (state.minute_changes == minute_changes_to_end) return;
  }
}
