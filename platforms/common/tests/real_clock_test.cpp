// The real-clock platforms' timing: the wait to the next change of the time string.
#include "common/real_clock.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

namespace {

TEST(RealClock, TheWaitEndsAtTheNextHalfSecondRoundedUpToAMillisecond) {
  // Microseconds since the epoch, and the milliseconds to the next x.50 s.
  const std::vector<std::pair<int64_t, int>> cases = {
      {0, 500}, {1'000'000, 500}, {1'250'000, 250}, {1'499'000, 1}, {1'499'999, 1},
      {1'500'000, 1000}, {1'500'001, 1000}, {1'999'999, 501}, {1'000'001, 500},
  };
  for (const auto& [microseconds, milliseconds] : cases) {
    EXPECT_EQ(milliseconds_to_half_second(microseconds), milliseconds) << microseconds;
  }
}

TEST(RealClock, TheLastHalfSecondIsAtOrBeforeTheMoment) {
  EXPECT_EQ(last_half_second(1'600'000), 1'500'000);
  EXPECT_EQ(last_half_second(1'500'000), 1'500'000);
  EXPECT_EQ(last_half_second(1'499'999), 500'000);
}

}  // namespace
