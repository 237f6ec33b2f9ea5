// The clock and keyboard services over the platform, the failure stop, and where drive C lies.
#include "machine.h"

#include <cstdio>
#include <cstdlib>
#include <optional>

#include "ending_status.h"
#include "failure.h"
#include "text.h"

std::string read_time_string(Machine& machine) { return format_time_string(machine.platform.read_clock()); }

float read_seconds_counter(Machine& machine) { return seconds_counter(machine.platform.read_clock()); }

std::string poll_key(Machine& machine) { return machine.platform.take_key().value_or(std::string()); }

void wait_briefly(Machine& machine) { machine.platform.wait_briefly(machine.screen.frame); }

void describe_picture(Machine& machine, std::string_view words) { machine.platform.describe_picture(words); }

std::string wait_for_change_or_key(Machine& machine, TimeField field, std::string_view watched) {
  for (;;) {
    std::string key = poll_key(machine);
    if (cut_field(read_time_string(machine), field) != watched || !key.empty()) return key;
    wait_briefly(machine);
  }
}

namespace {

// Writes the report into the text cells and, for a user, asks for a key before the program ends.
void show_report(Machine& machine, const std::string& report) {
  Screen& screen = machine.screen;
  print_text(screen, "", true);
  print_text(screen, report, true);
  if (machine.platform.is_interactive()) {
    print_text(screen, "", true);
    print_text(screen, "Hit any key to return to system", false);
    machine.platform.wait_for_any_key(screen.frame);
    print_text(screen, "", true);
  }
}

}  // namespace

RunOutcome run_program(Machine& machine, ProgramBody body) {
  Platform& platform = machine.platform;
  // First the body; after a failure, the report. A failure while showing the report (the display
  // itself failing) ends the showing: the report already went to standard error.
  std::optional<std::string> report;
  for (;;) {
    try {
      if (!report) {
        platform.open(machine.program_name);
        body(machine);
        return {0, {}};
      }
      if (platform.is_open()) show_report(machine, *report);
      return {255, *report};
    } catch (const WindowClosed&) {
      return report ? RunOutcome{255, *report} : RunOutcome{0, {}};
    } catch (const Failure& failure) {
      if (report) return {255, *report};
      // From here on the run's outcome is the failure, also when a signal ends it.
      set_ending_status(255);
      report = format_report(failure, machine.program_name);
      std::fprintf(stderr, "%s\n", report->c_str());
      if (!failure.detail.empty()) std::fprintf(stderr, "%s: %s\n", machine.program_name.c_str(), failure.detail.c_str());
    }
  }
}
