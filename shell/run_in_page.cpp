// Running a program in a web page: one run after another, the restart prompt between them.
#include <memory>

#include "key_noting_platform.h"
#include "runners.h"
#include "text.h"

namespace {

constexpr uint8_t prompt_colour = 7;  // light grey on black: dimmer than the programs' white, 9:1 contrast

// A black screen with the restart prompt. Screens are large for a stack, so they live on the heap.
std::unique_ptr<Screen> make_resting_screen() {
  auto screen = std::make_unique<Screen>();
  set_graphics_screen(*screen);
  move_text_cursor(*screen, restart_prompt_row, restart_prompt_column);
  print_text(*screen, restart_prompt, false);
  for (uint8_t& pixel : screen->frame.pixels) {
    if (pixel != 0) pixel = prompt_colour;
  }
  return screen;
}

}  // namespace

int run_in_page(Platform& platform, const std::string& program_name, ProgramBody body,
                const std::filesystem::path& drive_c, PageOptions options) {
  const std::unique_ptr<const Screen> resting = make_resting_screen();
  KeyNotingPlatform noting(platform);
  for (;;) {
    noting.forget_keys();
    const auto machine = std::make_unique<Machine>(noting, program_name, drive_c);
    const RunOutcome outcome = run_program(*machine, body);
    if (!platform.is_open()) return outcome.status;
    if (options.loop && outcome.status == 0 && !noting.key_since_wait()) continue;
    platform.wait_for_any_key(resting->frame);
  }
}
