// Benchmarks of the barcode clock's drawing: a seconds-units pass and a minutes-and-hours redraw.
#include <benchmark/benchmark.h>

#include <string>

#include "font_machine.h"
#include "rayures.h"

namespace {

std::string digit_of(int64_t n) { return std::string(1, static_cast<char>('0' + n % 10)); }

// The drawing of a pass that changes only the seconds: one label box, one text, seven modules.
void BM_RayuresSecondsUnitsPass(benchmark::State& state) {
  FontMachine m("rayures");
  RayuresState clock;
  int64_t n = 0;
  for (auto _ : state) {
    clock.seconds_units = digit_of(n++);
    draw_seconds_units(m.machine, clock);
    benchmark::DoNotOptimize(m.machine.screen.frame.pixels.data());
  }
}
BENCHMARK(BM_RayuresSecondsUnitsPass);

// The minutes-and-hours redraw: two label boxes, four texts, twenty-eight modules.
void BM_RayuresMinuteRedraw(benchmark::State& state) {
  FontMachine m("rayures");
  RayuresState clock;
  int64_t n = 0;
  for (auto _ : state) {
    clock.minutes_units = clock.hours_units = digit_of(n);
    clock.minutes_tens = clock.hours_tens = digit_of(n / 10 % 6);
    ++n;
    draw_minutes_and_hours(m.machine, clock);
    benchmark::DoNotOptimize(m.machine.screen.frame.pixels.data());
  }
}
BENCHMARK(BM_RayuresMinuteRedraw);

}  // namespace
