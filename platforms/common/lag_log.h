// The presenting lag log of the window platforms, kept for the tests and benchmarks that measure it.
#pragma once

#include <cstdint>
#include <cstdio>

// With ECRANS_LAG_LOG=FILE, the first present after each change of the time string (at the clock's
// half seconds) that changes pixels writes one line to FILE: the microseconds from that half second
// until the pixels were handed to the display. Without the variable it does nothing.
class LagLog {
 public:
  LagLog() = default;
  LagLog(const LagLog&) = delete;
  LagLog& operator=(const LagLog&) = delete;
  ~LagLog();

  // Opens FILE when ECRANS_LAG_LOG names one, emptied, without waiting on a FIFO or a device. Never
  // stops the program: a FIFO, a device or a file that cannot be opened gets one line on standard
  // error, and the program runs on without the log; writes that fail later are not reported.
  void open();
  // Called as a present starts: notes whether the clock passed a half second since the previous one.
  void start_present();
  // Called once the present's pixels are handed to the display, when it changed any: writes the line
  // (flushed, so that the log can be followed while the program runs).
  void note_changed_pixels();

 private:
  std::FILE* file_ = nullptr;
  int64_t half_second_ = 0;   // the last half second before the present, 0 before the first
  bool time_changed_ = false;  // the present that started passed a half second
};
