// segmots: a random four-letter word in sixteen-segment letters, a new one every second.
#pragma once

#include "machine.h"

// The word list entry (1-3665) shown for a random number r in [0, 1): floor(r * 3665) + 1 in double.
int choose_entry(float r);

// The program body: loads the files, then one word per pass; ends on Esc or at the fifteenth count.
void run_segmots(Machine& machine);
