// Benchmarks of the French word clock's drawing: a seconds-lines pass and a minute redraw.
#include <benchmark/benchmark.h>

#include <memory>

#include "font_machine.h"
#include "heurmots.h"

namespace {

// What changes every second: the second box blanked, the seconds word and its unit drawn.
void BM_HeurmotsSecondsLines(benchmark::State& state) {
  auto m = std::make_unique<FontMachine>("heurmots");
  HeurmotsState clock;
  for (auto _ : state) {
    clock.s = clock.s == 59 ? 0 : clock.s + 1;
    draw_second_lines(m->machine, clock);
    benchmark::DoNotOptimize(m->machine.screen.frame.pixels.data());
  }
}
BENCHMARK(BM_HeurmotsSecondsLines);

// What changes every minute: the old tallies erased, the pass box blanked, the hour and minute lines
// drawn and the new tallies filled; minutes sweep 0 to 59 at 10 o'clock and 12 o'clock in turn.
void BM_HeurmotsMinuteRedraw(benchmark::State& state) {
  auto m = std::make_unique<FontMachine>("heurmots");
  HeurmotsState clock;
  clock.h = 10;
  for (auto _ : state) {
    paint_tallies(m->machine, clock, colour::black);
    clock.m = clock.m == 59 ? 0 : clock.m + 1;
    if (clock.m == 0) clock.h = clock.h == 10 ? 12 : 10;
    draw_pass_lines(m->machine, clock);
    paint_tallies(m->machine, clock, colour::white);
    benchmark::DoNotOptimize(m->machine.screen.frame.pixels.data());
  }
}
BENCHMARK(BM_HeurmotsMinuteRedraw);

}  // namespace
