// Running a program body on the simulated platform until it ends or its clock runs out.
#include "runners.h"

SimulatedRun run_simulated(ProgramBody body, const std::string& program_name,
                           const std::filesystem::path& drive_c, TimeOfDay start, TimeOfDay until,
                           std::vector<ScriptedKey> keys) {
  SimulatedPlatform platform(start, until, std::move(keys));
  Machine machine(platform, program_name, drive_c);
  SimulatedRun run{};
  try {
    run.outcome = run_program(machine, body);
    run.ended = true;
  } catch (const SimulationTimeUp&) {
    run.ended = false;
  }
  run.at = from_hundredths(platform.now());
  run.frame = machine.screen.frame;
  return run;
}
