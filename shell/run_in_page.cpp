// Running a program in a web page: one run after another, the restart prompt (or a looping page's
// pause line) between them.
#include <memory>

#include "clock.h"
#include "colours.h"
#include "key_noting_platform.h"
#include "runners.h"
#include "text.h"

namespace {

// Light grey on black: dimmer than the programs' white, 9:1 contrast.
constexpr uint8_t prompt_colour = colour::light_grey;

// A black screen with a line of the page, such as the restart prompt, in the prompt's row. Screens are
// large for a stack, so they live on the heap.
std::unique_ptr<Screen> make_resting_screen(std::string_view line, int column) {
  auto screen = std::make_unique<Screen>();
  set_graphics_screen(*screen);
  move_text_cursor(*screen, restart_prompt_row, column);
  print_text(*screen, line, false);
  for (uint8_t& pixel : screen->frame.pixels) {
    if (pixel != 0) pixel = prompt_colour;
  }
  return screen;
}

// Shows the pause frame for loop_restart_pause_seconds, the keys already waiting dropped: true when
// a key comes during the pause, false when the pause ran out.
bool key_during_pause(Platform& platform, const Frame& pausing) {
  while (platform.take_key()) {
  }
  constexpr int64_t day = 24 * 60 * 60 * 100;
  const int64_t start = to_hundredths(platform.read_clock());
  for (;;) {
    if (platform.take_key()) return true;
    const int64_t elapsed = ((to_hundredths(platform.read_clock()) - start) % day + day) % day;
    if (elapsed >= loop_restart_pause_seconds * 100) return false;
    platform.wait_briefly(pausing);
  }
}

}  // namespace

int run_in_page(Platform& platform, const std::string& program_name, ProgramBody body,
                const std::filesystem::path& drive_c, PageOptions options) {
  const std::unique_ptr<const Screen> resting = make_resting_screen(restart_prompt, restart_prompt_column);
  const std::unique_ptr<const Screen> pausing = make_resting_screen(loop_pause_prompt, loop_pause_prompt_column);
  KeyNotingPlatform noting(platform);
  for (;;) {
    noting.forget_keys();
    const auto machine = std::make_unique<Machine>(noting, program_name, drive_c);
    const RunOutcome outcome = run_program(*machine, body);
    if (!platform.is_open()) return outcome.status;
    if (options.loop && outcome.status == 0 && !noting.key_since_wait()) continue;
    if (options.loop && !key_during_pause(platform, pausing->frame)) continue;
    platform.wait_for_any_key(resting->frame);
  }
}
