// Hundredths of a day, the time of day written out, the time string, its fields and the seconds counter.
#include "clock.h"

#include <cstdio>

namespace {

// The two-digit number at text[at], or -1 when those are not two digits.
int two_digits(std::string_view text, size_t at) {
  // Reads two characters without a bounds check, so the caller must have settled the length first.
  const char tens = text[at], units = text[at + 1];
  if (tens < '0' || tens > '9' || units < '0' || units > '9') return -1;
  return (tens - '0') * 10 + (units - '0');
}

}  // namespace

std::optional<TimeOfDay> parse_time_of_day(std::string_view text) {
  // The length test comes first because the indexing after it, here and in two_digits, relies on
  // 11 characters being there.
  if (text.size() != 11 || text[2] != ':' || text[5] != ':' || text[8] != '.') return std::nullopt;
  const TimeOfDay time{two_digits(text, 0), two_digits(text, 3), two_digits(text, 6), two_digits(text, 9)};
  // A field that is not two digits arrives as -1 and fails its lower bound. Hundredths need no
  // upper bound, since two digits reach 99 at most.
  if (time.hours < 0 || time.hours > 23 || time.minutes < 0 || time.minutes > 59 || time.seconds < 0 ||
      time.seconds > 59 || time.hundredths < 0) {
    return std::nullopt;
  }
  return time;
}

std::string format_time_of_day(TimeOfDay time) {
  char text[16];
  std::snprintf(text, sizeof text, "%02d:%02d:%02d.%02d", time.hours, time.minutes, time.seconds, time.hundredths);
  return text;
}

std::string format_time_string(TimeOfDay time) {
  int h = time.hours, m = time.minutes, s = time.seconds;
  // The carry runs from seconds up to hours, so 23:59:59.50 passes through 60 seconds and 60
  // minutes to give 24:00:00.
  if (time.hundredths >= 50) ++s;
  if (s == 60) {
    s = 0;
    ++m;
  }
  if (m == 60) {
    m = 0;
    ++h;
  }
  const auto digit = [](int v) { return static_cast<char>('0' + v % 10); };
  return {digit(h / 10), digit(h), ':', digit(m / 10), digit(m), ':', digit(s / 10), digit(s)};
}

float seconds_counter(TimeOfDay time) {
  // Summed in double, which holds the whole count exactly; a float sum could lose hundredths late
  // in the day.
  const double hundredths =
      ((static_cast<double>(time.hours) * 60 + time.minutes) * 60 + time.seconds) * 100 + time.hundredths;
  return static_cast<float>(hundredths / 100);
}

std::string cut_field(std::string_view time, TimeField field) {
  return std::string(time.substr(field.offset, field.length));
}

float field_value(std::string_view digits) {
  int value = 0;
  // Characters are not checked, so the caller must pass digits only; an empty field gives 0.
  for (const char digit : digits) value = value * 10 + (digit - '0');
  return static_cast<float>(value);
}

int64_t to_hundredths(TimeOfDay time) {
  return ((static_cast<int64_t>(time.hours) * 60 + time.minutes) * 60 + time.seconds) * 100 + time.hundredths;
}

TimeOfDay from_hundredths(int64_t hundredths) {
  // The remainder of a negative count is negative in C++, so a day is added and the remainder
  // taken again: -1 becomes 8639999, which is 23:59:59.99.
  const int64_t in_day = ((hundredths % hundredths_per_day) + hundredths_per_day) % hundredths_per_day;
  return {static_cast<int>(in_day / 360000), static_cast<int>(in_day / 6000 % 60),
          static_cast<int>(in_day / 100 % 60), static_cast<int>(in_day % 100)};
}
