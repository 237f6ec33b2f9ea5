// The runners: a program body on a platform, as a process in a window or as a simulated run.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "machine.h"
#include "platforms/simulated.h"

// Runs a program in its window with the default drive C and returns its exit status (0 or 255).
int run_in_window(const std::string& program_name, ProgramBody body);

// The result of running a program on the simulated platform.
struct SimulatedRun {
  bool ended;        // false: still running when the clock reached `until`
  RunOutcome outcome;
  TimeOfDay at;      // the simulated time when the run stopped
  Frame frame;       // the picture at that time
};

// Runs a program body from `start` until it ends or the clock reaches `until`.
SimulatedRun run_simulated(ProgramBody body, const std::string& program_name,
                           const std::filesystem::path& drive_c, TimeOfDay start, TimeOfDay until,
                           std::vector<ScriptedKey> keys = {});
