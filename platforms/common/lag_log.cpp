// The presenting lag log: one line per changed second, from the half second to the pixels' hand-over.
#include "lag_log.h"

#include <cstdlib>

#include "failure.h"
#include "real_clock.h"

LagLog::~LagLog() {
  if (file_ != nullptr) std::fclose(file_);
}

void LagLog::open() {
  const char* path = std::getenv("ECRANS_LAG_LOG");
  if (file_ != nullptr || path == nullptr || *path == '\0') return;
  file_ = std::fopen(path, "w");
  if (file_ == nullptr) fail("ECRANS_LAG_LOG names a file that cannot be written");
}

void LagLog::start_present() {
  if (file_ == nullptr) return;
  const int64_t half_second = last_half_second(realtime_microseconds());
  time_changed_ = half_second != half_second_ && half_second_ != 0;
  half_second_ = half_second;
}

void LagLog::note_changed_pixels() {
  if (file_ == nullptr || !time_changed_) return;
  std::fprintf(file_, "%lld\n", static_cast<long long>(realtime_microseconds() - half_second_));
  std::fflush(file_);
  time_changed_ = false;
}
