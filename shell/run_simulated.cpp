// The simulated run: a program body on the simulated platform from one time of day until another.
#include "runners.h"

SimulatedRun run_simulated(ProgramBody body, const std::string& program_name,
                           const std::filesystem::path& drive_c, TimeOfDay start, TimeOfDay until,
                           std::vector<ScriptedKey> keys) {
  const std::unique_ptr<Platform> platform = make_simulated_platform(start, until, std::move(keys));
  Machine machine(*platform, program_name, drive_c);
  SimulatedRun run{};
  try {
    run.outcome = run_program(machine, body);
    run.ended = true;
  } catch (const SimulationTimeUp&) {
    run.ended = false;
  }
  // The simulated clock reads the time it has reached.
  run.at = platform->read_clock();
  run.frame = machine.screen.frame;
  return run;
}
