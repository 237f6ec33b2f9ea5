// Hundredths of a day, the time string, its fields and the seconds counter.
#include "clock.h"

std::string format_time_string(TimeOfDay time) {
  int h = time.hours, m = time.minutes, s = time.seconds;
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
  const double hundredths =
      ((static_cast<double>(time.hours) * 60 + time.minutes) * 60 + time.seconds) * 100 + time.hundredths;
  return static_cast<float>(hundredths / 100);
}

std::string cut_field(std::string_view time, TimeField field) {
  return std::string(time.substr(field.offset, field.length));
}

float field_value(std::string_view digits) {
  int value = 0;
  for (const char digit : digits) value = value * 10 + (digit - '0');
  return static_cast<float>(value);
}

int64_t to_hundredths(TimeOfDay time) {
  return ((static_cast<int64_t>(time.hours) * 60 + time.minutes) * 60 + time.seconds) * 100 + time.hundredths;
}

TimeOfDay from_hundredths(int64_t hundredths) {
  const int64_t in_day = ((hundredths % hundredths_per_day) + hundredths_per_day) % hundredths_per_day;
  return {static_cast<int>(in_day / 360000), static_cast<int>(in_day / 6000 % 60),
          static_cast<int>(in_day / 100 % 60), static_cast<int>(in_day % 100)};
}
