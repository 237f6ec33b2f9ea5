// Tests of the keystroke encoding: scan codes of keys without a character, and typed text in code page 437.
#include <gtest/gtest.h>

#include <vector>

#include "keymap.h"

namespace {

TEST(Keymap, FunctionKeysHaveTheirPcScanCodes) {
  const uint8_t expected[] = {59, 60, 61, 62, 63, 64, 65, 66, 67, 68, 133, 134};
  for (int number = 1; number <= 12; ++number) {
    EXPECT_EQ(function_key_scan_code(number), expected[number - 1]) << "F" << number;
  }
  EXPECT_EQ(function_key_scan_code(0), 0);
  EXPECT_EQ(function_key_scan_code(13), 0);
}

TEST(Keymap, LettersHaveTheScanCodesOfTheirKeys) {
  // The three letter rows of a PC keyboard, with the scan code of each row's first key.
  const struct {
    const char* letters;
    uint8_t first;
  } rows[] = {{"qwertyuiop", 16}, {"asdfghjkl", 30}, {"zxcvbnm", 44}};
  for (const auto& row : rows) {
    for (int i = 0; row.letters[i] != '\0'; ++i) {
      EXPECT_EQ(letter_scan_code(row.letters[i]), row.first + i) << row.letters[i];
      EXPECT_EQ(letter_scan_code(static_cast<char>(row.letters[i] - 'a' + 'A')), row.first + i) << row.letters[i];
    }
  }
  EXPECT_EQ(letter_scan_code('1'), 0);
  EXPECT_EQ(letter_scan_code('@'), 0);
}

TEST(Keymap, ScanKeystrokeIsCodeZeroThenTheScanCode) {
  EXPECT_EQ(scan_keystroke(scan_code::up), std::string("\0\x48", 2));
  EXPECT_EQ(scan_keystroke(function_key_scan_code(1)), std::string("\0;", 2));
}

TEST(Keymap, TypedTextBecomesCodePage437) {
  const struct {
    std::string_view utf8;
    std::string_view cp437;
  } cases[] = {
      {"Az 09~", "Az 09~"},
      {"\u00e9\u00e8\u00e0\u00e7", "\x82\x8a\x85\x87"},      // é è à ç
      {"\u00c7\u00fc\u00ff\u00d1", "\x80\x81\x98\xa5"},      // Ç ü ÿ Ñ
      {"\u2591\u2500\u256c\u2588", "\xb0\xc4\xce\xdb"},      // box drawing and blocks
      {"\u03b1\u00df\u03c0\u221a\u25a0", "\xe0\xe1\xe3\xfb\xfe"},
      {"\u00a0", "\xff"},                                     // no-break space, the last code
      {"\u20ac", ""},                                         // the euro sign has no code
      {"\u263a\t\x7f", ""},                                   // control codes are never typed text
      {"\xc3", ""},                                           // a lead byte without its continuation
      {"\xc3(", "("},
      {"\xc0\xa9", ""},                                       // an overlong form of a copyright sign
      {"\xa9z", "z"},                                         // a stray continuation byte
      {"\U0001F600a", "a"},                                   // four-byte character without a code
  };
  for (const auto& c : cases) EXPECT_EQ(utf8_to_cp437(c.utf8), c.cp437) << c.utf8;
}

TEST(Keymap, TypedTextGivesOneKeystrokePerShownCharacter) {
  EXPECT_EQ(text_keystrokes("a\u00e9\u20acZ"), (std::vector<std::string>{"a", "\x82", "Z"}));
  EXPECT_TRUE(text_keystrokes("\u20ac").empty());
}

}  // namespace
