// One program's services: its platform, screen, random state and files, and the one failure stop.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

#include "clock.h"
#include "files.h"
#include "platform.h"
#include "random.h"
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
// Tells the platform in words what the picture shows from now on (for a text alternative).
void describe_picture(Machine& machine, std::string_view words);
// The once-a-second wait of every program: polls the keyboard and a fresh time string back to back,
// waiting briefly between rounds, until the field of the reading differs from `watched` or a key has
// arrived. Returns the last poll's keystroke, empty when only the time moved on.
std::string wait_for_change_or_key(Machine& machine, TimeField field, std::string_view watched);

// How a run ended: exit status 0 or 255, and the report line for 255.
struct RunOutcome {
  int status;
  std::string report;
};

using ProgramBody = void (*)(Machine&);

// Opens the machine's platform and runs the body on it. A Failure is caught here and only here: the
// report goes to standard error (followed there by "program: " and the failure's detail when it has
// one) and the text cells, a user is asked for a key, and the status is 255, also when showing the
// report fails in turn. A closed window ends the run normally.
RunOutcome run_program(Machine& machine, ProgramBody body);

// The directory that stands for drive C: $ECRANS_DRIVE_C, else the data directory beside the
// executable's directory (<prefix>/share/ecrans for <prefix>/bin; the build tree has the same layout);
// on Windows the data folder in the executable's own folder.
std::filesystem::path default_drive_c();
