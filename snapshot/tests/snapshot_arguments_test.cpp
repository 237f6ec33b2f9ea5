// Tests of snapshot's times of day and key names.
#include <gtest/gtest.h>

#include "snapshot_arguments.h"

namespace {

TEST(SnapshotArguments, ReadsAndWritesTimesOfDay) {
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

TEST(SnapshotArguments, RejectsMalformedTimes) {
  for (const char* text : {"24:00:00.00", "12:60:00.00", "12:00:60.00", "1:00:00.00", "12:00:00", "12:00:00.0",
                           "12:00:00.000", "12:00:00,00", "12-00-00.00", "12:0a:00.00", "+1:00:00.00", ""}) {
    EXPECT_FALSE(parse_time_of_day(text)) << text;
  }
}

TEST(SnapshotArguments, NamesKeys) {
  const struct {
    const char* name;
    std::string keystroke;
  } cases[] = {
      {"esc", "\x1b"},  {"enter", "\r"}, {"space", " "}, {"tab", "\t"}, {"backspace", "\b"},
      {"f1", {'\0', 59}}, {"f10", {'\0', 68}}, {"f11", {'\0', static_cast<char>(133)}},
      {"f12", {'\0', static_cast<char>(134)}},
      {"up", {'\0', 72}}, {"down", {'\0', 80}}, {"left", {'\0', 75}}, {"right", {'\0', 77}},
      {"home", {'\0', 71}}, {"end", {'\0', 79}}, {"pgup", {'\0', 73}}, {"pgdn", {'\0', 81}},
      {"ins", {'\0', 82}}, {"del", {'\0', 83}},
      {"a", "a"}, {"Z", "Z"}, {"7", "7"}, {"=", "="}, {"\u00e9", "\x82"},
  };
  for (const auto& c : cases) EXPECT_EQ(parse_key_name(c.name), c.keystroke) << c.name;
}

TEST(SnapshotArguments, RejectsUnknownKeyNames) {
  for (const char* name : {"", "ab", "escape", "ESC", "f0", "f13", "f01", "\u20ac", "\x01", "\u00e9x", "\xa9"}) {
    EXPECT_FALSE(parse_key_name(name)) << name;
  }
}

TEST(SnapshotArguments, ReadsTimedKeys) {
  const auto key = parse_timed_key("12:00:01.50=esc");
  ASSERT_TRUE(key);
  EXPECT_EQ(format_time_of_day(key->at), "12:00:01.50");
  EXPECT_EQ(key->key, "\x1b");
  EXPECT_EQ(parse_timed_key("00:00:00.00==")->key, "=");
  for (const char* text : {"12:00:01.50", "12:00:01.50=", "12:00:01.5=esc", "12:00:01.50:esc", "=esc",
                           "25:00:01.50=esc", "12:00:01.50=nope"}) {
    EXPECT_FALSE(parse_timed_key(text)) << text;
  }
}

}  // namespace
