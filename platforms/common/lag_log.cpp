// The presenting lag log: one line per changed second, from the half second to the pixels' hand-over.
#include "lag_log.h"

#include <errno.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>

#include "real_clock.h"

LagLog::~LagLog() {
  if (file_ != nullptr) std::fclose(file_);
}

void LagLog::open() {
  const char* path = std::getenv("ECRANS_LAG_LOG");
  if (file_ != nullptr || path == nullptr || *path == '\0') return;
  // Without waiting on a FIFO or a device: opened non-blocking, kept only when it is a regular file,
  // and emptied only then.
  const int descriptor = ::open(path, O_WRONLY | O_CREAT | O_NONBLOCK | O_NOCTTY | O_CLOEXEC, 0666);
  const char* problem = nullptr;
  struct stat status {};
  if (descriptor < 0) {
    problem = std::strerror(errno);
  } else if (fstat(descriptor, &status) != 0 || !S_ISREG(status.st_mode)) {
    problem = "not a regular file";
  } else if (ftruncate(descriptor, 0) != 0 || (file_ = fdopen(descriptor, "w")) == nullptr) {
    problem = std::strerror(errno);
  }
  if (problem == nullptr) return;
  if (descriptor >= 0) close(descriptor);
  std::fprintf(stderr, "%s: ECRANS_LAG_LOG=%s: %s: no lag log is written\n", program_invocation_short_name, path,
               problem);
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
