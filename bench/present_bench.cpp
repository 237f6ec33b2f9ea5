// Benchmarks of presenting one frame in a real window (convert, upload, present), at scales 1 and 2,
// and of a screen saver's first, full present.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "cadran.h"
#include "window_platform.h"

namespace {

// An open window at the benchmark's scale (its argument), or nothing when no display is set.
std::unique_ptr<WindowPlatform> open_window(benchmark::State& state) {
  if (std::getenv("DISPLAY") == nullptr) {
    state.SkipWithError("needs a display: run under tests/e2e/with_xvfb.sh");
    return nullptr;
  }
  setenv("ECRANS_SCALE", std::to_string(state.range(0)).c_str(), 1);
  auto window = make_window_platform({}, WindowChoice{});
  window->open("present_bench");
  return window;
}

// Presents two frames in turn, one per iteration, so that each present shows what differs between them.
void present_alternately(benchmark::State& state, const Frame& first, const Frame& second) {
  const auto window = open_window(state);
  if (!window) return;
  window->present(second);
  bool odd = false;
  for (auto _ : state) {
    odd = !odd;
    window->present(odd ? first : second);
  }
}

// Every pixel changes: two frames of all 16 colours in diagonal stripes, one stripe apart.
void BM_PresentFullFrame(benchmark::State& state) {
  auto first = std::make_unique<Frame>(), second = std::make_unique<Frame>();
  for (int y = 0; y < frame_height; ++y) {
    for (int x = 0; x < frame_width; ++x) {
      first->at(x, y) = static_cast<uint8_t>((x + y) % 16);
      second->at(x, y) = static_cast<uint8_t>((x + y + 1) % 16);
    }
  }
  present_alternately(state, *first, *second);
}
BENCHMARK(BM_PresentFullFrame)->Arg(1)->Arg(2)->Unit(benchmark::kMicrosecond);

// One text row changes: the 640 x 16 pixels of text row 17 between black and white.
void BM_PresentTextRow(benchmark::State& state) {
  auto first = std::make_unique<Frame>(), second = std::make_unique<Frame>();
  for (int y = 256; y < 272; ++y) {
    for (int x = 0; x < frame_width; ++x) first->at(x, y) = colour::white;
  }
  present_alternately(state, *first, *second);
}
BENCHMARK(BM_PresentTextRow)->Arg(1)->Arg(2)->Unit(benchmark::kMicrosecond);

// What the analog clock presents each second: its hands one second on, with the screen cleared and
// redrawn (the redraw itself is not timed).
void BM_PresentCadranSecond(benchmark::State& state) {
  const auto window = open_window(state);
  if (!window) return;
  auto screen = std::make_unique<Screen>();
  set_graphics_screen(*screen);
  window->present(screen->frame);
  int64_t second = 0;
  for (auto _ : state) {
    state.PauseTiming();
    const std::string seconds{static_cast<char>('0' + second / 10), static_cast<char>('0' + second % 10)};
    second = (second + 1) % 60;
    clear_screen(*screen);
    draw_clock(*screen, "10", "08", seconds);
    state.ResumeTiming();
    window->present(screen->frame);
  }
}
BENCHMARK(BM_PresentCadranSecond)->Arg(1)->Arg(2)->Unit(benchmark::kMicrosecond);

// One full present as a screen saver makes it (the first, which also makes the image): the hack in the
// root window (argument 0) and the --saver window (argument 1), both full screen on the display, without
// drift. Opening and closing the window are not timed.
void BM_FirstPresentFullScreen(benchmark::State& state) {
  if (std::getenv("DISPLAY") == nullptr) {
    state.SkipWithError("needs a display: run under tests/e2e/with_xvfb.sh");
    return;
  }
  auto frame = std::make_unique<Frame>();
  for (int y = 0; y < frame_height; ++y) {
    for (int x = 0; x < frame_width; ++x) frame->at(x, y) = static_cast<uint8_t>((x + y) % 16);
  }
  WindowChoice choice;
  choice.drift = false;
  if (state.range(0) == 0) {
    choice.platform = "saver";
  } else {
    choice.saver = true;
  }
  for (auto _ : state) {
    state.PauseTiming();
    auto window = make_window_platform({}, choice);
    window->open("present_bench");
    state.ResumeTiming();
    window->present(*frame);
    state.PauseTiming();
    window.reset();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_FirstPresentFullScreen)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

}  // namespace
