// The time string, the seconds counter and the 24-bit random-number generator.
#include "clock.h"

#include <cstring>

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

void seed_random(Random& random, double value) {
  uint8_t bytes[8];
  std::memcpy(bytes, &value, sizeof bytes);  // little-endian on every platform this builds for
  const uint32_t w2 = bytes[4] | (bytes[5] << 8);
  const uint32_t w3 = bytes[6] | (bytes[7] << 8);
  random.state = (random.state & 0xFFu) | (((w2 ^ w3) & 0xFFFFu) << 8);
}

float next_random(Random& random) {
  random.state = (random.state * 16598013u + 12820163u) & 0xFFFFFFu;
  return static_cast<float>(random.state) / 16777216.0f;
}
