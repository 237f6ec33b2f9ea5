// The 24-bit random-number generator: its state, its seeding and its next number.
#pragma once

#include <cstdint>

// The random-number state S, 24 bits, 327680 at program start.
struct Random {
  uint32_t state = 327680;
};
// Replaces bits 8-23 of S by the XOR of the two high 16-bit words of the double's bytes.
void seed_random(Random& random, double value);
// Advances S and returns S / 2^24 as a 32-bit real in [0, 1).
float next_random(Random& random);
