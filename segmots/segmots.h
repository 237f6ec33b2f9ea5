// segmots: a random four-letter word in sixteen-segment letters, a new one every second.
#pragma once

#include "machine.h"

// The program body: loads the files, then one word per pass; ends on Esc or at the fifteenth count.
void run_segmots(Machine& machine);
