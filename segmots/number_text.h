// The text segmots writes for a whole number: a blank, then the decimal digits.
#pragma once

#include <string>

// A blank followed by the decimal digits of the value, which is a whole number (125 gives " 125").
std::string number_text(float value);
