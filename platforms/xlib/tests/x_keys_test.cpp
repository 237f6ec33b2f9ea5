// The Xlib backend's key map: each press's keystroke, as the PC keyboard gives it.
// Google Test first: X11's headers define None, a name Google Test uses.
#include <gtest/gtest.h>

#include "xlib/x_keys.h"

#include <X11/XF86keysym.h>
#include <X11/keysym.h>

#include <string>
#include <vector>

namespace {

struct KeyCase {
  const char* what;
  XKeyPress press;
  std::string keystroke;  // empty: the press types nothing
};

std::string scan(int code) { return std::string{'\0', static_cast<char>(code)}; }

TEST(XKeys, EachPressGivesItsKeystroke) {
  const std::vector<KeyCase> cases = {
      {"Enter", {XK_Return, XK_Return}, "\r"},
      {"number pad Enter", {XK_KP_Enter, XK_KP_Enter}, "\r"},
      {"Esc", {XK_Escape, XK_Escape}, "\x1b"},
      {"Backspace", {XK_BackSpace, XK_BackSpace}, "\b"},
      {"Tab", {XK_Tab, XK_Tab}, "\t"},
      {"Shift+Tab", {XK_ISO_Left_Tab, XK_Tab}, "\t"},
      // The cursor block and the number pad without Num Lock share the PC's scan codes.
      {"Home", {XK_Home, XK_Home}, scan(71)},
      {"Up", {XK_Up, XK_Up}, scan(72)},
      {"Page Up", {XK_Prior, XK_Prior}, scan(73)},
      {"Left", {XK_Left, XK_Left}, scan(75)},
      {"Right", {XK_Right, XK_Right}, scan(77)},
      {"End", {XK_End, XK_End}, scan(79)},
      {"Down", {XK_Down, XK_Down}, scan(80)},
      {"Page Down", {XK_Next, XK_Next}, scan(81)},
      {"Insert", {XK_Insert, XK_Insert}, scan(82)},
      {"Delete", {XK_Delete, XK_Delete}, scan(83)},
      {"pad 7 without Num Lock", {XK_KP_Home, XK_KP_Home}, scan(71)},
      {"pad 5 without Num Lock", {XK_KP_Begin, XK_KP_Begin}, scan(76)},
      {"pad 3 without Num Lock", {XK_KP_Next, XK_KP_Next}, scan(81)},
      {"pad . without Num Lock", {XK_KP_Delete, XK_KP_Delete}, scan(83)},
      // With Num Lock the pad types its characters.
      {"pad 7 with Num Lock", {XK_KP_7, XK_KP_Home}, "7"},
      {"pad 0 with Num Lock", {XK_KP_0, XK_KP_Insert}, "0"},
      {"pad . with Num Lock", {XK_KP_Decimal, XK_KP_Delete}, "."},
      {"pad +", {XK_KP_Add, XK_KP_Add}, "+"},
      {"F1", {XK_F1, XK_F1}, scan(59)},
      {"F10", {XK_F10, XK_F10}, scan(68)},
      {"F11", {XK_F11, XK_F11}, scan(133)},
      {"F12", {XK_F12, XK_F12}, scan(134)},
      {"F13 has no PC code", {XK_F13, XK_F13}, ""},
      // Characters follow the layout's symbol; Ctrl and the left Alt follow the key's letter.
      {"a", {XK_a, XK_a}, "a"},
      {"Shift+a", {XK_A, XK_a}, "A"},
      {"space", {XK_space, XK_space}, " "},
      {"~", {XK_asciitilde, XK_grave}, "~"},
      {"Latin-1 e acute", {XK_eacute, XK_eacute}, "\x82"},
      {"Unicode e acute", {0x10000E9, 0x10000E9}, "\x82"},
      {"Unicode box corner", {0x1002554, 0x1002554}, "\xC9"},
      {"euro sign, not in the code page", {XK_EuroSign, XK_e}, ""},
      {"Ctrl+a", {XK_a, XK_a, true, false}, "\x01"},
      {"Ctrl+Shift+z", {XK_Z, XK_z, true, false}, "\x1a"},
      {"left Alt+a", {XK_a, XK_a, false, true}, scan(30)},
      {"left Alt+q", {XK_q, XK_q, false, true}, scan(16)},
      {"Alt+Ctrl+a: Alt wins", {XK_a, XK_a, true, true}, scan(30)},
      {"right Alt (AltGr) types its symbol", {XK_ae, XK_a}, "\x91"},
      {"Ctrl+1 types 1", {XK_1, XK_1, true, false}, "1"},
      {"Shift alone", {XK_Shift_L, XK_Shift_L}, ""},
      {"Alt alone", {XK_Alt_L, XK_Alt_L, false, true}, ""},
      {"dead acute", {XK_dead_acute, XK_dead_acute}, ""},
      {"volume key", {XF86XK_AudioRaiseVolume, XF86XK_AudioRaiseVolume}, ""},
  };
  for (const KeyCase& test : cases) EXPECT_EQ(keystroke_of(test.press), test.keystroke) << test.what;
}

TEST(XKeys, AltEnterIsEitherEnterWithAnAlt) {
  EXPECT_TRUE(is_alt_enter(XK_Return, Mod1Mask));
  EXPECT_TRUE(is_alt_enter(XK_KP_Enter, Mod1Mask | ShiftMask));
  EXPECT_FALSE(is_alt_enter(XK_Return, 0));
  EXPECT_FALSE(is_alt_enter(XK_Return, ControlMask));
  EXPECT_FALSE(is_alt_enter(XK_a, Mod1Mask));
}

}  // namespace
