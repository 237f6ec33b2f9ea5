// The clock's readings: the time string and the seconds counter of a time of day, and the time
// string's fields.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "platform.h"

// The time of day rounded to the nearest second as HH:MM:SS; hours not wrapped (24:00:00).
std::string format_time_string(TimeOfDay time);
// Seconds since midnight with hundredths, rounded once to a 32-bit real.
float seconds_counter(TimeOfDay time);

// A field of the time string: where it starts (counted from 0) and how many characters it has.
struct TimeField {
  size_t offset, length;
};

// The fields of HH:MM:SS, and each of their digits.
namespace time_field {
constexpr TimeField hours{0, 2}, minutes{3, 2}, seconds{6, 2};
constexpr TimeField hours_tens{0, 1}, hours_units{1, 1};
constexpr TimeField minutes_tens{3, 1}, minutes_units{4, 1};
constexpr TimeField seconds_tens{6, 1}, seconds_units{7, 1};
}  // namespace time_field

// The characters of the field in a time string of 8 characters.
std::string cut_field(std::string_view time, TimeField field);
// The number the decimal digits spell ("07" is 7), as a 32-bit real.
float field_value(std::string_view digits);
