// Benchmarks of presenting one frame in a real window (convert, upload, present), at scales 1 and 2,
// and of a screen saver's full present: after an expose, and its first.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>
#include <string>

// Xlib's own Screen type would clash with the library's Screen.
#define Screen X11Screen
#include <X11/Xlib.h>
#undef Screen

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

// A frame of all 16 colours in diagonal stripes.
std::unique_ptr<Frame> make_stripes() {
  auto frame = std::make_unique<Frame>();
  for (int y = 0; y < frame_height; ++y) {
    for (int x = 0; x < frame_width; ++x) frame->at(x, y) = static_cast<uint8_t>((x + y) % 16);
  }
  return frame;
}

// A screen saver's window platform, open, full screen on the display without drift: the hack in the
// root window (argument 0) or the --saver window (argument 1).
std::unique_ptr<WindowPlatform> open_saver(benchmark::State& state) {
  if (std::getenv("DISPLAY") == nullptr) {
    state.SkipWithError("needs a display: run under tests/e2e/with_xvfb.sh");
    return nullptr;
  }
  WindowChoice choice;
  choice.drift = false;
  if (state.range(0) == 0) {
    choice.kind = WindowKind::given;
  } else {
    choice.saver = true;
  }
  auto window = make_window_platform({}, choice);
  window->open("present_bench");
  return window;
}

// Clears the root window and every window on it, with exposures, through a connection of its own,
// and waits until the server has sent them: whoever draws there must present everything again.
void expose_everything(Display* display) {
  Window root = DefaultRootWindow(display), parent = None, *children = nullptr;
  unsigned int count = 0;
  XClearArea(display, root, 0, 0, 0, 0, True);
  if (XQueryTree(display, root, &root, &parent, &children, &count) != 0) {
    for (unsigned int i = 0; i < count; ++i) XClearArea(display, children[i], 0, 0, 0, 0, True);
  }
  if (children != nullptr) XFree(children);
  XSync(display, False);
}

// One full present as a screen saver makes it after an expose (border and picture), with its image
// made already: the window is exposed (not timed), then the wait that takes the expose and presents
// everything.
void BM_FullPresentFullScreen(benchmark::State& state) {
  const auto window = open_saver(state);
  if (!window) return;
  Display* other = XOpenDisplay(nullptr);
  const auto frame = make_stripes();
  window->present(*frame);
  for (auto _ : state) {
    state.PauseTiming();
    expose_everything(other);
    state.ResumeTiming();
    window->wait_briefly(*frame);
  }
  XCloseDisplay(other);
}
BENCHMARK(BM_FullPresentFullScreen)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// The first present of a screen saver's window, which also makes its image (opening and closing the
// window are not timed).
void BM_FirstPresentFullScreen(benchmark::State& state) {
  const auto frame = make_stripes();
  for (auto _ : state) {
    state.PauseTiming();
    auto window = open_saver(state);
    if (!window) return;
    state.ResumeTiming();
    window->present(*frame);
    state.PauseTiming();
    window.reset();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_FirstPresentFullScreen)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

}  // namespace
