// rayures: the time as barcode digits between white guard bars and random stripes.
#pragma once

#include <string>

#include "machine.h"

// Everything the program keeps for the whole run.
struct RayuresState {
  float minute_changes = 0;    // drawings of the minutes and hours group
  float stripe_position = 0;   // loop variable of the stripe fields
  std::string reading;         // the time string read at the top of the pass
  std::string hours_tens, hours_units, minutes_tens, minutes_units, seconds_tens, seconds_units;
  std::string key;
  std::string previous_seconds_tens;   // empty before the first pass
  std::string previous_minutes_units;  // empty before the first pass
};

// The program body: seconds every pass, minutes and hours on a minute change; ends on Esc or one pass
// after the minute-change counter reaches 15.
void run_rayures(Machine& machine);

// The pass drawing (timed by the benchmarks too), with the font open as file 1: the seconds units'
// label and bars, their label area blanked first.
void draw_seconds_units(Machine& machine, const RayuresState& state);
// Redraws the minutes and then the hours, each group's label area blanked first, and counts the
// drawing in minute_changes.
void draw_minutes_and_hours(Machine& machine, RayuresState& state);
