// Benchmarks of the French word clock's drawing: a seconds-lines pass and a minute redraw.
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <string>

#include "font_machine.h"
#include "mask_text.h"
#include "number_word.h"

namespace {

// Fills or erases the hour run in row q + 1 and the minute run in column h of the 12 x 12 grid
// (boxes of 25 at a pitch of 30 from (0, 30)), by the interiors of their boxes.
void paint_tallies(Screen& screen, float h, float m, int16_t colour) {
  const float q = std::floor(m / 5);
  const auto fill_interior = [&](float i, float j) {
    fill_box(screen, RealPoint{30 * i + 1, 30 * j + 31}, RealPoint{30 * i + 24, 30 * j + 54}, colour);
  };
  for (float i = 1; i <= h; ++i) fill_interior(i, q + 1);
  for (float j = 1; j <= q; ++j) fill_interior(h, j);
}

// What changes every second: the second box blanked, the seconds word and its unit drawn.
void BM_HeurmotsSecondsLines(benchmark::State& state) {
  auto m = std::make_unique<FontMachine>("heurmots");
  int s = 0;
  for (auto _ : state) {
    s = (s + 1) % 60;
    fill_box(m->machine.screen, Point{400, 250}, Point{630, 320}, colour::black);
    draw_mask_text(m->machine, lower_case(number_word(static_cast<float>(s))), 400, 250, colour::white, 1);
    draw_mask_text(m->machine, s < 2 ? "seconde" : "secondes", 400, 280, colour::white, 1);
    benchmark::DoNotOptimize(m->machine.screen.frame.pixels.data());
  }
}
BENCHMARK(BM_HeurmotsSecondsLines);

// What changes every minute: the old tallies erased, the pass box blanked, the hour and minute lines
// drawn and the new tallies filled; minutes sweep 0 to 59 at 10 o'clock and 12 o'clock in turn.
void BM_HeurmotsMinuteRedraw(benchmark::State& state) {
  auto m = std::make_unique<FontMachine>("heurmots");
  Screen& screen = m->machine.screen;
  float h = 10, minute = 0;
  for (auto _ : state) {
    paint_tallies(screen, h, minute, colour::black);
    minute = minute == 59 ? 0 : minute + 1;
    if (minute == 0) h = h == 10 ? 12 : 10;
    fill_box(screen, Point{400, 120}, Point{630, 250}, colour::black);
    draw_mask_text(m->machine, number_word(h), 400, 130, colour::white, 1);
    draw_mask_text(m->machine, h < 2 ? "heure" : "heures", 400, 160, colour::white, 1);
    draw_mask_text(m->machine, lower_case(number_word(minute)), 400, 190, colour::white, 1);
    draw_mask_text(m->machine, minute < 2 ? "minute" : "minutes", 400, 220, colour::white, 1);
    paint_tallies(screen, h, minute, colour::white);
    benchmark::DoNotOptimize(screen.frame.pixels.data());
  }
}
BENCHMARK(BM_HeurmotsMinuteRedraw);

}  // namespace
