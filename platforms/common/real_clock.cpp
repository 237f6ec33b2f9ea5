// Reading the local clock and timing the waits of the real-clock platforms.
#include "real_clock.h"

#include <ctime>

TimeOfDay read_local_clock() {
  timespec now;
  clock_gettime(CLOCK_REALTIME, &now);
  tm local;
#ifdef _WIN32
  localtime_s(&local, &now.tv_sec);
#else
  localtime_r(&now.tv_sec, &local);
#endif
  return {local.tm_hour, local.tm_min, local.tm_sec, static_cast<int>(now.tv_nsec / 10'000'000)};
}

int64_t realtime_microseconds() {
  timespec now;
  clock_gettime(CLOCK_REALTIME, &now);
  return static_cast<int64_t>(now.tv_sec) * 1'000'000 + now.tv_nsec / 1000;
}

int milliseconds_to_half_second(int64_t microseconds) {
  // The second modulo brings the negative remainder of a time before the epoch into 0 to 999,999.
  const int64_t within = ((microseconds % 1'000'000) + 1'000'000) % 1'000'000;
  // Taking 1 off before the modulo and adding it after turns a distance of 0 into a whole second:
  // 500,000 gives 1,000,000, while 499,999 gives 1.
  const int64_t to_half = (1'500'000 - within - 1) % 1'000'000 + 1;  // 1 .. 1'000'000
  return static_cast<int>((to_half + 999) / 1000);
}

int64_t last_half_second(int64_t microseconds) {
  // For example, 2,300,000 becomes 1,800,000, is cut to 1,000,000 and ends as 1,500,000.
  return (microseconds - 500'000) / 1'000'000 * 1'000'000 + 500'000;
}
