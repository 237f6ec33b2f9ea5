// Benchmarks of the barcode clock's drawing: a seconds-units pass and a minutes-and-hours redraw.
#include <benchmark/benchmark.h>

#include <string>

#include "digit_bars.h"
#include "font_machine.h"
#include "mask_text.h"

namespace {

std::string digit_of(int64_t n) { return std::string(1, static_cast<char>('0' + n % 10)); }

// The drawing of a pass that changes only the seconds: one label box, one text, seven modules.
void BM_RayuresSecondsUnitsPass(benchmark::State& state) {
  FontMachine m("rayures");
  int64_t n = 0;
  for (auto _ : state) {
    const std::string digit = digit_of(n++);
    fill_box(m.machine.screen, Point{415, 435}, Point{450, 470}, colour::black);
    draw_mask_text(m.machine, digit, 425, 435, colour::white, 1);
    draw_digit_bars(m.machine.screen, 415, digit);
    benchmark::DoNotOptimize(m.machine.screen.frame.pixels.data());
  }
}
BENCHMARK(BM_RayuresSecondsUnitsPass);

// The minutes-and-hours redraw: two label boxes, four texts, twenty-eight modules.
void BM_RayuresMinuteRedraw(benchmark::State& state) {
  FontMachine m("rayures");
  Screen& screen = m.machine.screen;
  int64_t n = 0;
  for (auto _ : state) {
    const std::string units = digit_of(n), tens = digit_of(n / 10 % 6);
    ++n;
    fill_box(screen, Point{285, 435}, Point{355, 470}, colour::black);
    draw_mask_text(m.machine, tens, 295, 435, colour::white, 1);
    draw_digit_bars(screen, 285, tens);
    draw_mask_text(m.machine, units, 330, 435, colour::white, 1);
    draw_digit_bars(screen, 320, units);
    fill_box(screen, Point{190, 435}, Point{260, 470}, colour::black);
    draw_mask_text(m.machine, units, 235, 435, colour::white, 1);
    draw_digit_bars(screen, 225, units);
    draw_mask_text(m.machine, tens, 200, 435, colour::white, 1);
    draw_digit_bars(screen, 190, tens);
    benchmark::DoNotOptimize(screen.frame.pixels.data());
  }
}
BENCHMARK(BM_RayuresMinuteRedraw);

}  // namespace
