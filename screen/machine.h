// One program's services: its platform, screen, random state and files, and the one failure stop.
#pragma once

#include <filesystem>
#include <string>

#include "clock.h"
#include "files.h"
#include "platform.h"
#include "screen.h"

// Everything of the library that lives for one run of a program.
struct Machine {
  Machine(Platform& platform, std::string program_name, std::filesystem::path drive_c)
      : platform(platform), program_name(std::move(program_name)), files(std::move(drive_c)) {}
  Platform& platform;
  std::string program_name;
  Screen screen;
  Random random;
  FileTable files;
};

// A new time string from the platform's clock.
std::string read_time_string(Machine& machine);
// The seconds counter from the platform's clock.
float read_seconds_counter(Machine& machine);
// The next keystroke (1 or 2 characters) or the empty string; never blocks.
std::string poll_key(Machine& machine);
// Presents the frame and yields until a key may have arrived or the time string may have changed.
void wait_briefly(Machine& machine);

// How a run ended: exit status 0 or 255, and the report line for 255.
struct RunOutcome {
  int status;
  std::string report;
};

using ProgramBody = void (*)(Machine&);

// Opens the machine's platform and runs the body on it. A Failure is caught here and only here: the
// report goes to standard error and the text cells, a user is asked for a key, and the status is 255,
// also when showing the report fails in turn. A closed window ends the run normally.
RunOutcome run_program(Machine& machine, ProgramBody body);

// The directory that stands for drive C: $ECRANS_DRIVE_C, else the installed data directory beside
// the executable's bin/, else the build's data directory.
std::filesystem::path default_drive_c();
