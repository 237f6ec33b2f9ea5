// Tests of the random-number generator: its fixed start, its seeding and its range.
#include <gtest/gtest.h>

#include "random.h"

namespace {

// Exact comparison of the state and of the fourth value works because a state below 2^24 fits a
// float's significand and dividing by 16777216 only shifts the exponent.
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
  // The expected bits 8 to 23 are w2 ^ w3 = 0x1810 ^ 0x40E5 = 0x58F5, and the old low byte 0xCD
  // stays.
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
    // The largest quotient, 16777215 / 16777216, is still a float below 1.
    ASSERT_EQ(r == 0.0f, random.state == 0u);
  }
}

}  // namespace
