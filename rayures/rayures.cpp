// The barcode clock: frame, random stripes, the F and M letters, and one pass per second.
#include "rayures.h"

#include <cmath>
#include <cstdint>
#include <string>
#include <string_view>

#include "digit_bars.h"
#include "mask_text.h"

namespace {

constexpr std::string_view font_path = "c:\\arial.vlf";  // the drive prefix c:\ joined with the font's name
constexpr int16_t font_file = 1;
constexpr int16_t label_y = 435;
constexpr int16_t label_colour = colour::white;

// A white guard bar over the full bar height.
void draw_guard_bar(Screen& screen, int16_t x1, int16_t x2) {
  fill_box(screen, Point{x1, 10}, Point{x2, 470}, colour::white);
}

// One field of 6-column stripes from first to last (each shares its right column with the next),
// each black or white by the next random number: white x floor(2.9 x r) is 0, 15 or 30 (drawn white).
void draw_stripe_field(Machine& machine, RayuresState& state, float first, float last) {
  const float factor = 2.9f;
  for (state.stripe_position = first; state.stripe_position <= last; state.stripe_position += 5) {
    const double r = next_random(machine.random);
    const double product = static_cast<double>(colour::white) * std::floor(factor * r);
    fill_box(machine.screen, RealPoint{state.stripe_position, 10},
             RealPoint{static_cast<float>(state.stripe_position + 5.0), 470},
             static_cast<int16_t>(std::nearbyint(product)));
  }
}

// Writes a label in the font with its top row at the label row.
void draw_label(Machine& machine, std::string_view text, int16_t x) {
  draw_mask_text(machine, text, x, label_y, label_colour, font_file);
}

// Blanks a label area from the label row down to row 470.
void blank_label_area(Screen& screen, int16_t x1, int16_t x2) {
  fill_box(screen, Point{x1, label_y}, Point{x2, 470}, colour::black);
}

// Sets the screen, seeds the generator from the seconds counter, opens the font and draws the static
// picture: guard bars and stripe fields in an order that decides the shared columns, then F and M.
void start_up(Machine& machine, RayuresState& state) {
  set_graphics_screen(machine.screen);
  seed_random(machine.random, static_cast<double>(read_seconds_counter(machine)));
  open_font(machine, font_path, font_file);
  state.minute_changes = 0;

  Screen& screen = machine.screen;
  draw_guard_bar(screen, 360, 365);
  draw_guard_bar(screen, 370, 375);
  draw_guard_bar(screen, 265, 270);
  draw_guard_bar(screen, 275, 280);
  draw_guard_bar(screen, 460, 465);
  draw_guard_bar(screen, 470, 475);
  draw_guard_bar(screen, 560, 565);
  draw_guard_bar(screen, 570, 575);
  draw_stripe_field(machine, state, 480, 550);
  draw_guard_bar(screen, 175, 180);
  draw_guard_bar(screen, 165, 160);
  draw_guard_bar(screen, 75, 80);
  draw_guard_bar(screen, 65, 70);
  // Drawn after the guard bar 160-165, so the last stripe decides column 160.
  draw_stripe_field(machine, state, 90, 155);
  draw_label(machine, "F", 35);
  draw_label(machine, "M", 590);
}

}  // namespace

void draw_minutes_and_hours(Machine& machine, RayuresState& state) {
  Screen& screen = machine.screen;
  blank_label_area(screen, 285, 355);
  draw_label(machine, state.minutes_tens, 295);
  draw_digit_bars(screen, 285, state.minutes_tens);
  draw_label(machine, state.minutes_units, 330);
  draw_digit_bars(screen, 320, state.minutes_units);
  blank_label_area(screen, 190, 260);
  draw_label(machine, state.hours_units, 235);
  draw_digit_bars(screen, 225, state.hours_units);
  draw_label(machine, state.hours_tens, 200);
  draw_digit_bars(screen, 190, state.hours_tens);
  state.minute_changes += 1;
}

void draw_seconds_units(Machine& machine, const RayuresState& state) {
  blank_label_area(machine.screen, 415, 450);
  draw_label(machine, state.seconds_units, 425);
  draw_digit_bars(machine.screen, 415, state.seconds_units);
}

void run_rayures(Machine& machine) {
  RayuresState state;
  start_up(machine, state);
  for (;;) {
    state.reading = read_time_string(machine);
    state.hours_tens = cut_field(state.reading, time_field::hours_tens);
    state.hours_units = cut_field(state.reading, time_field::hours_units);
    state.minutes_tens = cut_field(state.reading, time_field::minutes_tens);
    state.minutes_units = cut_field(state.reading, time_field::minutes_units);
    state.seconds_tens = cut_field(state.reading, time_field::seconds_tens);
    state.seconds_units = cut_field(state.reading, time_field::seconds_units);

    // Until the seconds units of a fresh time string differ from the pass's, or a key arrives.
    state.key = wait_for_change_or_key(machine, time_field::seconds_units, state.seconds_units);

    draw_seconds_units(machine, state);

    if (state.key == "\x1b") return;
    if (state.minute_changes == 15) return;

    if (state.seconds_tens != state.previous_seconds_tens) {
      blank_label_area(machine.screen, 380, 415);
      draw_label(machine, state.seconds_tens, 390);
      draw_digit_bars(machine.screen, 380, state.seconds_tens);
    }
    if (state.minutes_units != state.previous_minutes_units) draw_minutes_and_hours(machine, state);

    state.previous_seconds_tens = state.seconds_tens;
    state.previous_minutes_units = state.minutes_units;
  }
}
