// rayures: the time as barcode digits between white guard bars and random stripes.
#pragma once

#include "machine.h"

// The program body: seconds every pass, minutes and hours on a minute change; ends on Esc or one pass
// after the minute-change counter reaches 15.
void run_rayures(Machine& machine);
