// Whole sessions of the four programs on the simulated clock: each ends by itself with status 0 at the
// instant its end rule gives, from an ordinary start and across midnight, with no heap growth from one
// minute to the next.
#include <gtest/gtest.h>

#include <cstdint>
#include <new>
#include <cstdio>
#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

#include "cadran.h"
#include "heap_counter.h"
#include "heurmots.h"
#include "machine.h"
#include "rayures.h"
#include "segmots.h"
#include "platforms/simulated.h"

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

struct Session {
  const char* name;
  ProgramBody body;
  const char* program;
  TimeOfDay start;
  int end_day;       // 0 the start day, 1 the next
  TimeOfDay end_at;  // the instant the program returns
};

// Names the session in failure messages.
void PrintTo(const Session& session, std::ostream* out) { *out << session.name; }

// The simulated clock moves one hundredth per wait and the time string rounds to the nearest second,
// so the string's seconds change at every half second (hh:mm:ss.50 reads ss + 1) and a wait ends at
// the very poll that sees the change: every end below falls on a .50. From 23:59:59.50 to midnight
// the string reads 24:00:00; at 00:00:00.50 it reads 00:00:01 with minutes still 00, so midnight
// brings exactly one minute change (59 to 00), and a wrong count would move the end by a minute.
const Session sessions[] = {
    // cadran ends at the 15th change of the minutes field, seen right after a wait.
    // 10:20:30: the changes to minutes 21 ... 35 are the 1st to 15th; 35 shows at 10:34:59.50.
    {"cadran_ordinary", run_cadran, "cadran", {10, 20, 30, 0}, 0, {10, 34, 59, 50}},
    // 23:52:30: 53 ... 59 are seven changes, 24:00:00 (at 23:59:59.50) the 8th, 01 ... 07 the 9th
    // to 15th; 07 shows at 00:06:59.50.
    {"cadran_midnight", run_cadran, "cadran", {23, 52, 30, 0}, 1, {0, 6, 59, 50}},

    // heurmots ends at the end of its 16th pass; undisturbed, a pass ends at each minute change.
    // 13:07:42: the changes to 08 ... 23 end passes 1 to 16; 23 shows at 13:22:59.50.
    {"heurmots_ordinary", run_heurmots, "heurmots", {13, 7, 42, 0}, 0, {13, 22, 59, 50}},
    // 23:52:30: 53 ... 59 end passes 1 to 7, 24:00:00 pass 8 (at 23:59:59.50), 01 ... 08 passes 9
    // to 16; 08 shows at 00:07:59.50.
    {"heurmots_midnight", run_heurmots, "heurmots", {23, 52, 30, 0}, 1, {0, 7, 59, 50}},

    // rayures: the first pass raises its counter to 1, each pass whose minutes units digit differs
    // from the previous pass's adds 1, and the pass after the one that made 15 ends after its wait.
    // 10:00:30: the passes reading 10:01:00 ... 10:14:00 make 2 ... 15; the next pass reads
    // 10:14:01 (at 10:14:00.50) and its wait ends at 10:14:01.50.
    {"rayures_ordinary", run_rayures, "rayures", {10, 0, 30, 0}, 0, {10, 14, 1, 50}},
    // 23:52:30: 1 at start, 23:53:00 ... 23:59:00 make 2 ... 8, 24:00:00 makes 9, 00:01:00 ...
    // 00:06:00 make 10 ... 15; the next pass reads 00:06:01 and its wait ends at 00:06:01.50.
    {"rayures_midnight", run_rayures, "rayures", {23, 52, 30, 0}, 1, {0, 6, 1, 50}},

    // segmots counts its first pass and each pass whose minutes digit differs from the previous
    // pass's, and ends after the wait of the pass that makes 15.
    // 10:00:30.20: the passes reading 10:01:00 ... 10:14:00 make 2 ... 15; the last began at
    // 10:13:59.50 and its wait ends at 10:14:00.50.
    {"segmots_ordinary", run_segmots, "segmots", {10, 0, 30, 20}, 0, {10, 14, 0, 50}},
    // 23:52:30: 1 at start, 23:53 ... 23:59 make 2 ... 8, 24:00:00 makes 9, 00:01 ... 00:06 make
    // 10 ... 15; the pass reading 00:06:00 ends its wait at 00:06:00.50.
    {"segmots_midnight", run_segmots, "segmots", {23, 52, 30, 0}, 1, {0, 6, 0, 50}},
};

class LongRun : public ::testing::TestWithParam<Session> {};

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

INSTANTIATE_TEST_SUITE_P(Sessions, LongRun, ::testing::ValuesIn(sessions),
                         [](const ::testing::TestParamInfo<Session>& info) { return std::string(info.param.name); });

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
