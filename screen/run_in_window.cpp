// Running a program as a process in its window, with the default drive C.
#include <cstdio>
#include <cstdlib>
#include <memory>

#include "process_start.h"
#include "runners.h"
#include "window_settings.h"

int run_in_window(const std::string& program_name, ProgramBody body, WindowIcon icon,
                  std::vector<std::string> arguments) {
  prepare_standard_streams();
  end_on_termination_signals();
  const Parsed<WindowChoice> choice = choose_window(arguments, std::getenv("XSCREENSAVER_WINDOW"));
  if (!choice.refusal.empty()) {
    std::fprintf(stderr, "%s\n", choice.refusal.c_str());
    return 2;
  }
  const std::unique_ptr<WindowPlatform> platform = make_window_platform(icon, choice.value);
  // In a screen saver's window the program's own end starts it again, on a new machine, so that it
  // shows until the screen saver ends it.
  for (;;) {
    Machine machine(*platform, program_name, default_drive_c());
    const int status = run_program(machine, body).status;
    if (status != 0 || !platform->runs_again()) return status;
  }
}
