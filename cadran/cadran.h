// cadran: an analog clock of a white hub and three filled white hands, redrawn every second.
#pragma once

#include <string_view>

#include "machine.h"

// Draws the hub, then the minute, hour and second hands for the three two-digit fields.
void draw_clock(Screen& screen, std::string_view hours, std::string_view minutes, std::string_view seconds);

// The program body: redraws once a second; ends on any key or at the fifteenth change of the minutes.
void run_cadran(Machine& machine);
