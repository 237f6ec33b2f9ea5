// heurmots: the time in French words beside a 12 x 12 grid of tally boxes.
#pragma once

#include "machine.h"

// The program body: one pass per minute (or key), ends on Esc or at the end of the sixteenth pass.
void run_heurmots(Machine& machine);
