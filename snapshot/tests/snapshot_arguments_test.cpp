// Tests of snapshot's key names and timed keys.
#include <gtest/gtest.h>

#include "snapshot_arguments.h"

namespace {

// Compares the parsers' results with literal keystrokes and times, and feeds them near misses that
// must give an empty optional.
TEST(SnapshotArguments, NamesKeys) {
  const struct {
    const char* name;
    // A std::string because the function and arrow keys are two bytes starting with NUL, where a C
    // string would end.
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
  // Names are case-sensitive; the euro sign is not in code page 437, and \xa9 alone is a stray
  // UTF-8 continuation byte.
  for (const char* name : {"", "ab", "escape", "ESC", "f0", "f13", "f01", "\u20ac", "\x01", "\u00e9x", "\xa9"}) {
    EXPECT_FALSE(parse_key_name(name)) << name;
  }
}

TEST(SnapshotArguments, ReadsTimedKeys) {
  const auto key = parse_timed_key("12:00:01.50=esc");
  ASSERT_TRUE(key);
  EXPECT_EQ(format_time_of_day(key->at), "12:00:01.50");
  EXPECT_EQ(key->key, "\x1b");
  // The first equals sign separates, the second is the key.
  EXPECT_EQ(parse_timed_key("00:00:00.00==")->key, "=");
  for (const char* text : {"12:00:01.50", "12:00:01.50=", "12:00:01.5=esc", "12:00:01.50:esc", "=esc",
                           "25:00:01.50=esc", "12:00:01.50=nope"}) {
    EXPECT_FALSE(parse_timed_key(text)) << text;
  }
}

}  // namespace
