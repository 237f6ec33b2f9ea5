// What the simulated run needs of the simulated platform: its scripted keys, its end, and its factory.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform.h"

// A keystroke that arrives when the simulated clock reaches a time of day.
struct ScriptedKey {
  TimeOfDay at;
  std::string key;
};

// Thrown by the simulated platform's wait when its clock reaches the end of the run.
struct SimulationTimeUp {};

// A new simulated platform whose clock starts at `start` and moves one hundredth per wait, with the
// keys arriving at their times, until `until` (at or before the start: the next day), when its wait
// throws SimulationTimeUp. Never fails.
std::unique_ptr<Platform> make_simulated_platform(TimeOfDay start, TimeOfDay until, std::vector<ScriptedKey> keys);
