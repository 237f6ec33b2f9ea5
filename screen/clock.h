// The clock's readings: a time of day as hundredths and as HH:MM:SS.CC, its time string and seconds
// counter, and the time string's fields.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "platform.h"

constexpr int64_t hundredths_per_day = 24 * 60 * 60 * 100;

// Hundredths since midnight.
int64_t to_hundredths(TimeOfDay time);
// The time of day of a count of hundredths, wrapped to one day.
TimeOfDay from_hundredths(int64_t hundredths);

// A time of day written HH:MM:SS.CC (hours 00-23, two digits to each field); nothing for any other
// text, so that no sign, space or missing digit is taken.
std::optional<TimeOfDay> parse_time_of_day(std::string_view text);

// The time of day as HH:MM:SS.CC.
std::string format_time_of_day(TimeOfDay time);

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
