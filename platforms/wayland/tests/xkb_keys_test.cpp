// The Wayland backend's key map: what key presses give through real xkbcommon keymaps, as the PC
// keyboard gives them.
#include "wayland/xkb_keys.h"

#include <gtest/gtest.h>
#include <linux/input-event-codes.h>
#include <xkbcommon/xkbcommon.h>

#include <string>
#include <vector>

namespace {

std::string scan(int code) { return std::string{'\0', static_cast<char>(code)}; }

// A keyboard of one layout ("us", "fr") whose keys can be held and pressed as a compositor would send them.
class Keyboard {
 public:
  explicit Keyboard(const char* layout) {
    context_ = xkb_context_new(XKB_CONTEXT_NO_ENVIRONMENT_NAMES);
    const xkb_rule_names names{"evdev", "pc105", layout, "", ""};
    keymap_ = xkb_keymap_new_from_names(context_, &names, XKB_KEYMAP_COMPILE_NO_FLAGS);
    state_ = keymap_ != nullptr ? xkb_state_new(keymap_) : nullptr;
  }
  ~Keyboard() {
    xkb_state_unref(state_);
    xkb_keymap_unref(keymap_);
    xkb_context_unref(context_);
  }
  bool ready() const { return state_ != nullptr; }
  void hold(uint32_t code) { xkb_state_update_key(state_, code + 8, XKB_KEY_DOWN); }
  void release(uint32_t code) { xkb_state_update_key(state_, code + 8, XKB_KEY_UP); }
  void tap(uint32_t code) {
    hold(code);
    release(code);
  }
  std::vector<std::string> press(uint32_t code, bool left_alt = false) {
    return press_keystrokes(read_key_press(state_, code, left_alt));
  }

 private:
  xkb_context* context_ = nullptr;
  xkb_keymap* keymap_ = nullptr;
  xkb_state* state_ = nullptr;
};

struct KeyCase {
  uint32_t code;
  std::vector<std::string> keystrokes;
};

TEST(XkbKeys, EachKeyGivesItsKeystrokeOnAPlainLayout) {
  Keyboard keyboard("us");
  ASSERT_TRUE(keyboard.ready());
  const std::vector<KeyCase> cases = {
      {KEY_ENTER, {"\r"}}, {KEY_KPENTER, {"\r"}}, {KEY_ESC, {"\x1b"}}, {KEY_BACKSPACE, {"\b"}}, {KEY_TAB, {"\t"}},
      // The cursor block: code 0 and the PC scan code.
      {KEY_HOME, {scan(71)}}, {KEY_UP, {scan(72)}}, {KEY_PAGEUP, {scan(73)}}, {KEY_LEFT, {scan(75)}},
      {KEY_RIGHT, {scan(77)}}, {KEY_END, {scan(79)}}, {KEY_DOWN, {scan(80)}}, {KEY_PAGEDOWN, {scan(81)}},
      {KEY_INSERT, {scan(82)}}, {KEY_DELETE, {scan(83)}},
      // The number pad without Num Lock shares the cursor block's codes.
      {KEY_KP7, {scan(71)}}, {KEY_KP5, {scan(76)}}, {KEY_KP3, {scan(81)}}, {KEY_KP0, {scan(82)}},
      {KEY_KPDOT, {scan(83)}},
      // Function keys.
      {KEY_F1, {scan(59)}}, {KEY_F10, {scan(68)}}, {KEY_F11, {scan(133)}}, {KEY_F12, {scan(134)}},
      // Characters as typed.
      {KEY_A, {"a"}}, {KEY_1, {"1"}}, {KEY_SPACE, {" "}}, {KEY_KPPLUS, {"+"}},
      // Keys that type nothing give nothing.
      {KEY_LEFTSHIFT, {}}, {KEY_CAPSLOCK, {}},
  };
  for (const KeyCase& key : cases) EXPECT_EQ(keyboard.press(key.code), key.keystrokes) << "key code " << key.code;
}

TEST(XkbKeys, NumLockMakesTheNumberPadTypeItsDigits) {
  Keyboard keyboard("us");
  ASSERT_TRUE(keyboard.ready());
  keyboard.tap(KEY_NUMLOCK);
  EXPECT_EQ(keyboard.press(KEY_KP7), std::vector<std::string>{"7"});
  EXPECT_EQ(keyboard.press(KEY_KPDOT), std::vector<std::string>{"."});
  // The cursor block keeps its codes.
  EXPECT_EQ(keyboard.press(KEY_HOME), std::vector<std::string>{scan(71)});
}

TEST(XkbKeys, ModifiersGiveShiftedCharactersControlCodesAndAltScanCodes) {
  Keyboard keyboard("us");
  ASSERT_TRUE(keyboard.ready());
  keyboard.hold(KEY_LEFTSHIFT);
  EXPECT_EQ(keyboard.press(KEY_A), std::vector<std::string>{"A"});
  EXPECT_EQ(keyboard.press(KEY_1), std::vector<std::string>{"!"});
  keyboard.release(KEY_LEFTSHIFT);
  keyboard.hold(KEY_RIGHTCTRL);
  EXPECT_EQ(keyboard.press(KEY_C), std::vector<std::string>{"\x03"});
  EXPECT_EQ(keyboard.press(KEY_1), std::vector<std::string>{"1"});  // no control character: the key as typed
  keyboard.release(KEY_RIGHTCTRL);
  keyboard.hold(KEY_LEFTALT);
  EXPECT_EQ(keyboard.press(KEY_X, true), std::vector<std::string>{scan(45)});
}

TEST(XkbKeys, LettersFollowTheLayoutAndAltGrTypesCharacters) {
  Keyboard keyboard("fr");
  ASSERT_TRUE(keyboard.ready());
  // The key where "us" has A types q on "fr": left Alt gives Q's scan code, as a PC keyboard laid out so.
  EXPECT_EQ(keyboard.press(KEY_A), std::vector<std::string>{"q"});
  keyboard.hold(KEY_LEFTALT);
  EXPECT_EQ(keyboard.press(KEY_A, true), std::vector<std::string>{scan(16)});
  keyboard.release(KEY_LEFTALT);
  // The right Alt is AltGr there: it types the character it shows (e, AltGr gives the euro sign, which
  // code page 437 cannot show, so nothing; 0 gives "@", which it can).
  keyboard.hold(KEY_RIGHTALT);
  EXPECT_EQ(keyboard.press(KEY_0), std::vector<std::string>{"@"});
  EXPECT_EQ(keyboard.press(KEY_E), std::vector<std::string>{});
  keyboard.release(KEY_RIGHTALT);
  // A letter with an accent comes in code page 437: é is 130.
  EXPECT_EQ(keyboard.press(KEY_2), std::vector<std::string>{std::string(1, static_cast<char>(130))});
}

}  // namespace
