// Running a program as a process in its window, with the default drive C.
#include <memory>

#include "platforms/sdl_window.h"
#include "runners.h"

int run_in_window(const std::string& program_name, ProgramBody body) {
  const std::unique_ptr<Platform> platform = make_window_platform();
  Machine machine(*platform, program_name, default_drive_c());
  return run_program(machine, body).status;
}
