// heurmots: the hours, minutes and seconds as French words beside hour and five-minute tallies.
#include "heurmots.h"

#include <cmath>
#include <string>
#include <string_view>

#include "mask_text.h"
#include "number_word.h"
#include "screen.h"

namespace {

constexpr char escape = 27;
constexpr std::string_view font_path = "c:\\arial.vlf";  // the drive prefix c:\ joined with the font's name
constexpr int16_t font_file = 1;
// The grid's origin and its boxes' size and gap, as 32-bit reals.
constexpr float grid_x0 = 0, grid_y0 = 30, box_size = 25, box_gap = 5;
constexpr int16_t text_x = 400;
constexpr int16_t text_colour = colour::white;

// The value of a field of a fresh time string.
float read_field_value(Machine& machine, TimeField field) {
  return field_value(cut_field(read_time_string(machine), field));
}

// The number of whole five-minute steps in the minutes, 0 to 11.
float five_minute_steps(const HeurmotsState& state) { return std::floor(state.m / 5); }

struct Corners {
  RealPoint first, second;
};

// The outline corners of box (i, j), or the corners of its interior when inset is 1.
Corners box_corners(float i, float j, float inset) {
  const float pitch = box_size + box_gap;
  return {{pitch * i + grid_x0 + inset, pitch * j + grid_y0 + inset},
          {pitch * i + grid_x0 + box_size - inset, pitch * j + grid_y0 + box_size - inset}};
}

// The 12 x 12 box outlines, column by column, in the foreground colour.
void draw_grid(Machine& machine) {
  for (float i = 1; i <= 12; ++i) {
    for (float j = 1; j <= 12; ++j) {
      const Corners outline = box_corners(i, j, 0);
      draw_box(machine.screen, outline.first, outline.second);
    }
  }
}

// One line of text at the text column in white.
void draw_text(Machine& machine, const std::string& text, int16_t y) {
  draw_mask_text(machine, text, text_x, y, text_colour, font_file);
}

}  // namespace

void paint_tallies(Machine& machine, const HeurmotsState& state, int16_t colour) {
  const float q = five_minute_steps(state);
  for (float i = 1; i <= state.h; ++i) {
    const Corners interior = box_corners(i, q + 1, 1);
    fill_box(machine.screen, interior.first, interior.second, colour);
  }
  for (float j = 1; j <= q; ++j) {
    const Corners interior = box_corners(state.h, j, 1);
    fill_box(machine.screen, interior.first, interior.second, colour);
  }
}

void draw_pass_lines(Machine& machine, const HeurmotsState& state) {
  const std::string hour_text = number_word(state.h);
  const std::string minute_text = lower_case(number_word(state.m));
  fill_box(machine.screen, Point{400, 120}, Point{630, 250}, colour::black);
  draw_text(machine, hour_text, 130);
  draw_text(machine, state.h < 2 ? "heure" : "heures", 160);
  draw_text(machine, minute_text, 190);
  draw_text(machine, state.m < 2 ? "minute" : "minutes", 220);
}

void draw_second_lines(Machine& machine, const HeurmotsState& state) {
  const std::string second_text = lower_case(number_word(state.s));
  fill_box(machine.screen, Point{400, 250}, Point{630, 320}, colour::black);
  draw_text(machine, second_text, 250);
  draw_text(machine, state.s < 2 ? "seconde" : "secondes", 280);
}

void run_heurmots(Machine& machine) {
  HeurmotsState state;
  set_graphics_screen(machine.screen);
  open_font(machine, font_path, font_file);
  draw_grid(machine);

  for (;;) {
    state.h = read_field_value(machine, time_field::hours);
    state.m = read_field_value(machine, time_field::minutes);
    if (state.h > 12) state.h -= 12;
    draw_pass_lines(machine, state);
    paint_tallies(machine, state, colour::white);

    for (;;) {
      const std::string seconds = cut_field(read_time_string(machine), time_field::seconds);
      state.s = field_value(seconds);
      draw_second_lines(machine, state);
      // Until the seconds field differs from s or a key has arrived; the key is kept.
      state.key = wait_for_change_or_key(machine, time_field::seconds, seconds);
      if (read_field_value(machine, time_field::minutes) != state.m) break;
      if (!state.key.empty()) break;
    }

    if (state.key == std::string(1, escape)) return;
    if (state.pass_counter == 15) return;
    state.pass_counter += 1;
    paint_tallies(machine, state, colour::black);
  }
}
