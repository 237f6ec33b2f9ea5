// Running a program as a process in its window, with the default drive C.
#include <cstdio>
#include <cstdlib>
#include <memory>

#include "command_line.h"
#include "key_noting_platform.h"
#include "process_start.h"
#include "runners.h"

namespace {

// Writes the window system's monitors on standard output, one line each: 0, or 255 with the one line
// saying why on standard error when there is no display.
int print_displays() {
  const DisplayList displays = list_window_displays();
  if (!displays.refusal.empty()) {
    std::fprintf(stderr, "%s\n", displays.refusal.c_str());
    return 255;
  }
  for (const std::string& display : displays.lines) std::printf("%s\n", display.c_str());
  return 0;
}

}  // namespace

int run_in_window(const std::string& program_name, ProgramBody body, WindowIcon icon,
                  std::vector<std::string> arguments) {
  prepare_standard_streams();
  end_on_termination_signals();
  const CommandLine line = read_command_line(program_name, arguments, std::getenv("XSCREENSAVER_WINDOW"));
  if (!line.refusal.empty()) {
    std::fprintf(stderr, "%s\n", line.refusal.c_str());
    return 2;
  }
  if (!line.answer.empty()) {
    std::fputs(line.answer.c_str(), stdout);
    return 0;
  }
  if (line.list_displays) return print_displays();
  const std::unique_ptr<WindowPlatform> platform = make_window_platform(icon, line.choice);
  // In a screen saver's window, and with --loop, the program's own end starts it again on a new
  // machine; an end by one of its keys ends the process.
  KeyNotingPlatform noting(*platform);
  for (;;) {
    const auto machine = std::make_unique<Machine>(noting, program_name, default_drive_c());
    const int status = run_program(*machine, body).status;
    if (status != 0 || !platform->runs_again() || noting.key_since_wait()) return status;
  }
}
