// Fuzz target: draw_pen on arbitrary command strings, on a freshly set screen and again after clear_screen.
//
// Input: the command strings of successive draw_pen calls, separated by line feeds (a line feed is no
// command, so splitting there loses nothing), so that the pen state carried from one call to the next is
// exercised. All calls run once after set_graphics_screen (pen colour black) and once more after
// clear_screen (pen colour white). A call that fails is followed by the next one, as the pen must stay
// usable. Work per call is linear in its length: each command draws at most one clipped line or one
// flood fill of the screen, so -max_len bounds the time of an input (256 bytes of fills repainting
// the whole screen take about a second under the sanitizers).
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string_view>

#include "allowed_failure.h"
#include "pen.h"
#include "screen.h"

namespace {

void run_calls(Screen& screen, std::string_view input) {
  while (true) {
    const size_t end = input.find('\n');
    try {
      draw_pen(screen, input.substr(0, end));
    } catch (const Failure& failure) {
      // "Out of memory" is the flood fill's failure when its queue of runs cannot grow.
      expect_allowed(failure, {"Illegal function call", "Out of memory"});
    }
    if (end == std::string_view::npos) return;
    input.remove_prefix(end + 1);
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view input(reinterpret_cast<const char*>(data), size);
  const auto screen = std::make_unique<Screen>();
  set_graphics_screen(*screen);
  run_calls(*screen, input);
  clear_screen(*screen);
  run_calls(*screen, input);
  return 0;
}
