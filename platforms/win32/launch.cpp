// The Win32 platform's launch from the window choice, and the clock a test holds.
#include "launch.h"

#include <cstdint>

#include "clock.h"
#include "failure.h"

Launch launch_of(const WindowChoice& choice, bool saver_row) {
  Launch launch;
  if (saver_row) launch.mode = choice.window == 0 ? Mode::saver : Mode::preview;
  if (!saver_row && choice.saver) launch.mode = Mode::saver;
  // Widened to pointer size before the cast; window 0 becomes a null parent.
  launch.parent = reinterpret_cast<HWND>(static_cast<uintptr_t>(choice.window));
  launch.scale = choice.scale;
  launch.fullscreen = choice.fullscreen;
  launch.display = choice.display;
  launch.loop = choice.loop;
  // Needs the mode settled above: without an explicit choice the saver and the preview drift and
  // the own window stands still. An explicit false also wins in the saver.
  launch.drift = choice.drift.value_or(launch.mode != Mode::window);
  return launch;
}

std::optional<TimeOfDay> read_held_clock(const char* text) {
  if (text == nullptr || *text == '\0') return std::nullopt;
  const std::optional<TimeOfDay> time = parse_time_of_day(text);
  if (!time) fail("ECRANS_CLOCK must be a time of day HH:MM:SS.CC");
  return time;
}
