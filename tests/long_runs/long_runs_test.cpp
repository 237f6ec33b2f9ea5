// Whole sessions of the programs on the simulated clock (each program's folder lists its sessions, in
// tests/*_long_runs.cpp): each ends by itself with status 0 at the instant its end rule gives, with no
// heap growth from one minute to the next.
#include <gtest/gtest.h>

#include <cstdint>
#include <new>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "heap_counter.h"
#include "long_run.h"
#include "machine.h"
#include "simulated/simulated.h"

namespace {

const std::filesystem::path drive_c = ECRANS_BUILD_DRIVE_C;
constexpr int64_t hundredths_per_minute = 60 * 100;

// A simulated platform that notes the live heap at the first wait of every simulated minute, and
// whether the clock was read in the last half second of the day (the reading 24:00:00).
class MeteredPlatform : public SimulatedPlatform {
 public:
  MeteredPlatform(TimeOfDay start, TimeOfDay until) : SimulatedPlatform(start, until, {}) {
    samples_.reserve(100);  // never grows during a run, so sampling allocates nothing
  }

  TimeOfDay read_clock() override {
    const TimeOfDay time = SimulatedPlatform::read_clock();
    if (time.hours == 23 && time.minutes == 59 && time.seconds == 59 && time.hundredths >= 50) {
      read_last_half_second_ = true;
    }
    return time;
  }

  void wait_briefly(const Frame& frame) override {
    const int64_t minute = now() / hundredths_per_minute;
    if (samples_.empty() || minute != sampled_minute_) {
      samples_.push_back(live_heap_bytes());
      sampled_minute_ = minute;
    }
    SimulatedPlatform::wait_briefly(frame);
  }

  // Live heap bytes at the first wait of each minute, the start minute first.
  const std::vector<int64_t>& samples() const { return samples_; }
  bool read_last_half_second() const { return read_last_half_second_; }

 private:
  std::vector<int64_t> samples_;
  int64_t sampled_minute_ = 0;
  bool read_last_half_second_ = false;
};

// Hundredths since midnight of the start day.
int64_t on_day(int day, TimeOfDay time) { return day * hundredths_per_day + to_hundredths(time); }

// "d+HH:MM:SS.hh" for failure messages.
std::string describe(int64_t hundredths) {
  const TimeOfDay t = from_hundredths(hundredths);
  char text[32];
  std::snprintf(text, sizeof text, "%d+%02d:%02d:%02d.%02d", static_cast<int>(hundredths / hundredths_per_day),
                t.hours, t.minutes, t.seconds, t.hundredths);
  return text;
}

TEST_P(LongRun, EndsByItselfAtItsInstantWithNoHeapGrowth) {
  const Session& session = GetParam();
  const int64_t expected_end = on_day(session.end_day, session.end_at);
  // Five minutes of slack after the expected end before the simulation gives up.
  MeteredPlatform platform(session.start, from_hundredths(expected_end + 5 * hundredths_per_minute));
  const int64_t before = live_heap_bytes();
  reset_peak_heap_bytes();
  Machine machine(platform, session.program, drive_c);

  RunOutcome outcome{};
  try {
    outcome = run_program(machine, session.body);
  } catch (const SimulationTimeUp&) {
    FAIL() << "still running at " << describe(platform.now()) << ", expected to end at "
           << describe(expected_end);
  }
  EXPECT_EQ(outcome.status, 0) << outcome.report;
  EXPECT_EQ(describe(platform.now()), describe(expected_end));
  if (session.end_day > 0) {
    EXPECT_TRUE(platform.read_last_half_second()) << "never read 24:00:00";
  }

  // The start minute holds what start-up left; from the next minute on the heap must stay put.
  const std::vector<int64_t>& samples = platform.samples();
  ASSERT_GE(samples.size(), 15u);
  for (size_t k = 2; k < samples.size(); ++k) {
    EXPECT_EQ(samples[k], samples[1]) << "heap at minute " << k << " of the run";
  }
  std::printf("%s: heap held %lld bytes in the start minute, %lld in each of the next %zu, peak %lld\n",
              session.name, static_cast<long long>(samples[0] - before),
              static_cast<long long>(samples[1] - before), samples.size() - 1,
              static_cast<long long>(peak_heap_bytes() - before));
}

// The meter itself: a held block shows in the live count by exactly its size, over-aligned ones at
// their alignment, and its release takes the count back to where it was.
TEST(HeapCounter, CountsABlockWhileItIsHeld) {
  const int64_t before = live_heap_bytes();
  void* plain = ::operator new(4000);
  EXPECT_EQ(live_heap_bytes() - before, 4000);
  void* aligned = ::operator new(100, std::align_val_t{64});
  EXPECT_EQ(reinterpret_cast<uintptr_t>(aligned) % 64, 0u);
  EXPECT_EQ(live_heap_bytes() - before, 4100);
  ::operator delete(aligned, std::align_val_t{64});
  ::operator delete(plain);
  EXPECT_EQ(live_heap_bytes(), before);
}

}  // namespace
