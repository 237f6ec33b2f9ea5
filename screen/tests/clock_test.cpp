// Tests of the time string, the seconds counter and the random-number generator.
#include <gtest/gtest.h>

#include "clock.h"

namespace {

struct TimeCase {
  TimeOfDay time;
  const char* expected;
};

TEST(TimeString, RoundsToTheNearestSecondWithoutWrappingTheHours) {
  const TimeCase cases[] = {
      {{12, 34, 56, 49}, "12:34:56"}, {{12, 34, 56, 50}, "12:34:57"}, {{12, 59, 59, 50}, "13:00:00"},
      {{23, 59, 59, 50}, "24:00:00"}, {{23, 59, 59, 49}, "23:59:59"}, {{0, 0, 0, 0}, "00:00:00"},
      {{9, 5, 7, 99}, "09:05:08"},   {{10, 9, 59, 50}, "10:10:00"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(format_time_string(c.time), c.expected) << c.expected;
  }
}

TEST(SecondsCounter, CountsHundredthsAsA32BitReal) {
  EXPECT_EQ(seconds_counter({0, 0, 0, 0}), 0.0f);
  EXPECT_EQ(seconds_counter({12, 0, 0, 50}), 43200.5f);
  // Above 65536 seconds only multiples of 1/128 fit.
  EXPECT_EQ(seconds_counter({23, 59, 59, 99}), 86399.9921875f);
  EXPECT_EQ(seconds_counter({0, 0, 1, 1}), static_cast<float>(1.01));
}

TEST(Random, StartsFromTheFixedStateWithoutSeeding) {
  Random random;
  EXPECT_FLOAT_EQ(next_random(random), 0.7055475f);
  EXPECT_EQ(random.state, 11837123u);
  EXPECT_FLOAT_EQ(next_random(random), 0.5334240f);
  EXPECT_EQ(random.state, 8949370u);
  EXPECT_FLOAT_EQ(next_random(random), 0.5795186f);
  EXPECT_EQ(random.state, 9722709u);
  const float fourth = next_random(random);
  EXPECT_EQ(fourth, static_cast<float>(random.state) / 16777216.0f);
}

TEST(Random, SeedingReplacesBits8To23Only) {
  Random random;
  random.state = 0xAB12CD;
  seed_random(random, 43200.5);  // w2 = 0x1810, w3 = 0x40E5
  EXPECT_EQ(random.state, 0x58F5CDu);

  Random other;
  other.state = 0x0000EE;
  seed_random(other, 43200.5);
  EXPECT_EQ(other.state, 0x58F5EEu);
  EXPECT_NE(next_random(random), next_random(other)) << "seeding is not a full reset";
}

TEST(Random, NeverReachesOne) {
  Random random;
  for (int i = 0; i < 100000; ++i) {
    const float r = next_random(random);
    ASSERT_GE(r, 0.0f);
    ASSERT_LT(r, 1.0f);
    ASSERT_EQ(r == 0.0f, random.state == 0u);
  }
}

}  // namespace
