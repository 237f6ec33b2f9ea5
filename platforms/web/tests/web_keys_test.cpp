// Tests of the keystrokes of browser key-downs: the same codes as the window gives for the same keys.
#include <gtest/gtest.h>

#include "web/web_keys.h"

namespace {

TEST(WebKeys, EveryKindOfKeyGivesItsKeystroke) {
  using namespace std::string_literals;
  const struct {
    std::string_view key;
    bool ctrl, alt;
    std::string keystroke;
  } cases[] = {
      {"Escape", false, false, "\x1b"},
      {"Enter", false, false, "\r"},
      {"Backspace", false, false, "\b"},
      {"Tab", false, false, "\t"},
      {" ", false, false, " "},
      {"a", false, false, "a"},
      {"Z", false, false, "Z"},
      {"7", false, false, "7"},
      {"\u00e9", false, false, "\x82"},        // é
      {"\u00fc", false, false, "\x81"},        // ü
      {"F1", false, false, "\0\x3b"s},
      {"F10", false, false, "\0\x44"s},
      {"F11", false, false, "\0\x85"s},
      {"F12", false, false, "\0\x86"s},
      {"ArrowUp", false, false, "\0\x48"s},
      {"ArrowDown", false, false, "\0\x50"s},
      {"ArrowLeft", false, false, "\0\x4b"s},
      {"ArrowRight", false, false, "\0\x4d"s},
      {"Home", false, false, "\0\x47"s},
      {"End", false, false, "\0\x4f"s},
      {"PageUp", false, false, "\0\x49"s},
      {"PageDown", false, false, "\0\x51"s},
      {"Insert", false, false, "\0\x52"s},
      {"Delete", false, false, "\0\x53"s},
      {"Clear", false, false, "\0\x4c"s},      // the number pad's 5 without Num Lock
      {"c", true, false, "\x03"},              // Ctrl+C
      {"C", true, false, "\x03"},
      {"x", false, true, "\0\x2d"s},           // Alt+X: the scan code of the X key
      {"Escape", true, false, "\x1b"},
      {"1", true, false, "1"},                 // Ctrl with a digit types the digit
  };
  for (const auto& c : cases) {
    EXPECT_EQ(keystroke_from_web_key(c.key, c.ctrl, c.alt), c.keystroke)
        << c.key << (c.ctrl ? " with Ctrl" : "") << (c.alt ? " with Alt" : "");
  }
}

TEST(WebKeys, KeysWithoutAKeystrokeGiveNothing) {
  for (const std::string_view key : {"Shift", "Control", "Alt", "AltGraph", "Meta", "CapsLock", "NumLock", "Dead",
                                     "Unidentified", "F13", "F0", "Fa", "\u20ac", "", "ab"}) {
    EXPECT_EQ(keystroke_from_web_key(key, false, false), "") << key;
  }
}

}  // namespace
