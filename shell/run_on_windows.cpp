// The programs' entry on Windows: a screen saver's command line read, its settings shown, else the
// window runner.
#include <cstdio>

#include "process_start.h"
#include "runners.h"
#include "saver_command.h"
#include "windows_start.h"

int run_on_windows(const std::string& program_name, ProgramBody body, std::vector<std::string> arguments) {
  prepare_standard_streams();
  const SaverCommand command = read_saver_command(arguments, runs_as_screen_saver_file());
  if (!command.refusal.empty()) {
    std::fprintf(stderr, "%s\n", command.refusal.c_str());
    return 2;
  }
  if (command.kind == SaverCommand::Kind::settings) {
    show_saver_settings(program_name, command.owner);
    return 0;
  }
  return run_in_window(program_name, body, WindowIcon{}, command.arguments);
}
