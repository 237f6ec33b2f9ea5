// The library's real-number arithmetic: rounding to a 16-bit integer, sine and cosine.
#pragma once

#include <cstdint>

// Rounds a real to the nearest integer, exact halves to the even neighbour; Failure "Overflow" when
// the result (or a NaN) does not fit a signed 16-bit integer.
int16_t round_to_int16(float value);

// Sine and cosine of an angle in radians; Failure "Illegal function call" when |angle| >= 2^31.
double sine(double angle);
double cosine(double angle);
