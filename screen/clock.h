// The clock, the keyboard and the 24-bit random-number generator.
#pragma once

#include <cstdint>
#include <string>

#include "platform.h"

// The time of day rounded to the nearest second as HH:MM:SS; hours not wrapped (24:00:00).
std::string format_time_string(TimeOfDay time);
// Seconds since midnight with hundredths, rounded once to a 32-bit real.
float seconds_counter(TimeOfDay time);

// The random-number state S, 24 bits, 327680 at program start.
struct Random {
  uint32_t state = 327680;
};
// Replaces bits 8-23 of S by the XOR of the two high 16-bit words of the double's bytes.
void seed_random(Random& random, double value);
// Advances S and returns S / 2^24 as a 32-bit real in [0, 1).
float next_random(Random& random);
