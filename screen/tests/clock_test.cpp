// Tests of the time of day written out, the time string and the seconds counter.
#include <gtest/gtest.h>

#include "clock.h"

namespace {

struct TimeCase {
  TimeOfDay time;
  const char* expected;
};

TEST(TimeOfDay, IsReadAndWrittenAsHHMMSSCC) {
  const auto time = parse_time_of_day("07:05:09.03");
  ASSERT_TRUE(time);
  EXPECT_EQ(time->hours, 7);
  EXPECT_EQ(time->minutes, 5);
  EXPECT_EQ(time->seconds, 9);
  EXPECT_EQ(time->hundredths, 3);
  EXPECT_EQ(format_time_of_day(*time), "07:05:09.03");
  EXPECT_EQ(format_time_of_day(*parse_time_of_day("23:59:59.99")), "23:59:59.99");
  EXPECT_EQ(format_time_of_day(*parse_time_of_day("00:00:00.00")), "00:00:00.00");
}

TEST(TimeOfDay, OnlyTwoDigitsToEachFieldAreRead) {
  // Each text breaks one rule: a field above its range, a missing or extra digit, a wrong
  // separator, a character that is no digit, or nothing at all. "+1:00:00.00" has the right
  // length, so the digits themselves must be checked.
  for (const char* text : {"24:00:00.00", "12:60:00.00", "12:00:60.00", "1:00:00.00", "12:00:00", "12:00:00.0",
                           "12:00:00.000", "12:00:00,00", "12-00-00.00", "12:0a:00.00", "+1:00:00.00", ""}) {
    EXPECT_FALSE(parse_time_of_day(text)) << text;
  }
}

TEST(TimeString, RoundsToTheNearestSecondWithoutWrappingTheHours) {
  // From 50 hundredths on a second is added, and the carry runs through minutes and hours:
  // 12:59:59.50 becomes 13:00:00. The last half second of the day gives 24:00:00, an hour that
  // parse_time_of_day refuses.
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
  // The count runs from midnight: 12 * 3600 + 0.5 = 43200.5.
  EXPECT_EQ(seconds_counter({0, 0, 0, 0}), 0.0f);
  EXPECT_EQ(seconds_counter({12, 0, 0, 50}), 43200.5f);
  // Above 65536 seconds only multiples of 1/128 fit.
  EXPECT_EQ(seconds_counter({23, 59, 59, 99}), 86399.9921875f);
  EXPECT_EQ(seconds_counter({0, 0, 1, 1}), static_cast<float>(1.01));
}

}  // namespace
