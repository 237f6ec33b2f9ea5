// Benchmark of one analog clock redraw: a clear screen, the hub and the three filled hands.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "cadran.h"

namespace {

std::string two_digits(int64_t n) { return {static_cast<char>('0' + n / 10 % 10), static_cast<char>('0' + n % 10)}; }

// Redraws a different second each time, so the hands sweep the whole dial over 60 iterations.
void BM_CadranRedraw(benchmark::State& state) {
  const auto screen = std::make_unique<Screen>();
  set_graphics_screen(*screen);
  int64_t n = 0;
  for (auto _ : state) {
    const std::string hours = two_digits(n / 3600 % 24), minutes = two_digits(n / 60 % 60), seconds = two_digits(n % 60);
    n += 61;
    clear_screen(*screen);
    draw_clock(*screen, hours, minutes, seconds);
    benchmark::DoNotOptimize(screen->frame.pixels.data());
  }
}
BENCHMARK(BM_CadranRedraw);

}  // namespace
