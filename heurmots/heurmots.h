// heurmots: the time in French words beside a 12 x 12 grid of tally boxes.
#pragma once

#include <cstdint>
#include <string>

#include "machine.h"

// Everything the clock keeps from start-up to the end; reals are 32-bit so the values stay as stored.
struct HeurmotsState {
  float h = 0, m = 0, s = 0;
  std::string key;
  float pass_counter = 0;
};

// The program body: one pass per minute (or key), ends on Esc or at the end of the sixteenth pass.
void run_heurmots(Machine& machine);

// The pass drawing (timed by the benchmarks too), with the font open as file 1.
// Fills (`colour` white) or erases (black) the interiors of the hour run in row q + 1 of the grid (q
// the whole five-minute steps of the minutes) and of the minute run in column h.
void paint_tallies(Machine& machine, const HeurmotsState& state, int16_t colour);
// The hour and minute lines, their area blanked first: redrawn once per pass.
void draw_pass_lines(Machine& machine, const HeurmotsState& state);
// The seconds lines, their area blanked first: redrawn every second.
void draw_second_lines(Machine& machine, const HeurmotsState& state);
