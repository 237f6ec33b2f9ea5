// The SDL backend's key map: each key-down's keystroke, as the PC keyboard gives it.
#include "sdl/keys.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

struct KeyCase {
  SDL_Scancode scancode;
  SDL_Keycode sym;
  Uint16 mod;
  std::string keystroke;  // empty: the character comes as text input
  bool text_wins;
};

std::string scan(int code) { return std::string{'\0', static_cast<char>(code)}; }

TEST(SdlKeys, EachKeyDownGivesItsKeystroke) {
  const std::vector<KeyCase> cases = {
      {SDL_SCANCODE_RETURN, SDLK_RETURN, KMOD_NONE, "\r", false},
      {SDL_SCANCODE_KP_ENTER, SDLK_KP_ENTER, KMOD_NONE, "\r", false},
      {SDL_SCANCODE_ESCAPE, SDLK_ESCAPE, KMOD_NONE, "\x1b", false},
      {SDL_SCANCODE_BACKSPACE, SDLK_BACKSPACE, KMOD_NONE, "\b", false},
      {SDL_SCANCODE_TAB, SDLK_TAB, KMOD_NONE, "\t", false},
      // The cursor block: code 0 and the PC scan code.
      {SDL_SCANCODE_HOME, SDLK_HOME, KMOD_NONE, scan(71), false},
      {SDL_SCANCODE_UP, SDLK_UP, KMOD_NONE, scan(72), false},
      {SDL_SCANCODE_PAGEUP, SDLK_PAGEUP, KMOD_NONE, scan(73), false},
      {SDL_SCANCODE_LEFT, SDLK_LEFT, KMOD_NONE, scan(75), false},
      {SDL_SCANCODE_RIGHT, SDLK_RIGHT, KMOD_NONE, scan(77), false},
      {SDL_SCANCODE_END, SDLK_END, KMOD_NONE, scan(79), false},
      {SDL_SCANCODE_DOWN, SDLK_DOWN, KMOD_NONE, scan(80), false},
      {SDL_SCANCODE_PAGEDOWN, SDLK_PAGEDOWN, KMOD_NONE, scan(81), false},
      {SDL_SCANCODE_INSERT, SDLK_INSERT, KMOD_NONE, scan(82), false},
      {SDL_SCANCODE_DELETE, SDLK_DELETE, KMOD_NONE, scan(83), false},
      // The number pad shares the cursor block's codes; with Num Lock its text input wins.
      {SDL_SCANCODE_KP_7, SDLK_KP_7, KMOD_NONE, scan(71), true},
      {SDL_SCANCODE_KP_8, SDLK_KP_8, KMOD_NONE, scan(72), true},
      {SDL_SCANCODE_KP_9, SDLK_KP_9, KMOD_NONE, scan(73), true},
      {SDL_SCANCODE_KP_4, SDLK_KP_4, KMOD_NONE, scan(75), true},
      {SDL_SCANCODE_KP_5, SDLK_KP_5, KMOD_NONE, scan(76), true},
      {SDL_SCANCODE_KP_6, SDLK_KP_6, KMOD_NONE, scan(77), true},
      {SDL_SCANCODE_KP_1, SDLK_KP_1, KMOD_NONE, scan(79), true},
      {SDL_SCANCODE_KP_2, SDLK_KP_2, KMOD_NONE, scan(80), true},
      {SDL_SCANCODE_KP_3, SDLK_KP_3, KMOD_NONE, scan(81), true},
      {SDL_SCANCODE_KP_0, SDLK_KP_0, KMOD_NONE, scan(82), true},
      {SDL_SCANCODE_KP_PERIOD, SDLK_KP_PERIOD, KMOD_NONE, scan(83), true},
      // Function keys.
      {SDL_SCANCODE_F1, SDLK_F1, KMOD_NONE, scan(59), false},
      {SDL_SCANCODE_F10, SDLK_F10, KMOD_NONE, scan(68), false},
      {SDL_SCANCODE_F11, SDLK_F11, KMOD_NONE, scan(133), false},
      {SDL_SCANCODE_F12, SDLK_F12, KMOD_NONE, scan(134), false},
      // Letters follow the layout's symbol: left Alt gives the letter key's scan code, the right Alt
      // (AltGr on many layouts) leaves the character to the text input; Ctrl gives control codes.
      {SDL_SCANCODE_A, SDLK_a, KMOD_LALT, scan(30), false},
      {SDL_SCANCODE_A, SDLK_q, KMOD_LALT, scan(16), false},
      {SDL_SCANCODE_A, SDLK_a, KMOD_RALT, "", false},
      {SDL_SCANCODE_A, SDLK_a, KMOD_LCTRL, "\x01", false},
      {SDL_SCANCODE_Z, SDLK_z, KMOD_RCTRL, "\x1a", false},
      {SDL_SCANCODE_A, SDLK_a, KMOD_NONE, "", false},
      {SDL_SCANCODE_A, SDLK_a, KMOD_LSHIFT, "", false},
      {SDL_SCANCODE_1, SDLK_1, KMOD_LALT, "", false},
      {SDL_SCANCODE_SPACE, SDLK_SPACE, KMOD_NONE, "", false},
  };
  for (const KeyCase& c : cases) {
    SDL_Keysym key{};
    key.scancode = c.scancode;
    key.sym = c.sym;
    key.mod = c.mod;
    const KeyDown got = key_down(key);
    EXPECT_EQ(got.keystroke, c.keystroke) << SDL_GetScancodeName(c.scancode) << " mod " << c.mod;
    EXPECT_EQ(got.text_wins, c.text_wins) << SDL_GetScancodeName(c.scancode);
  }
}

}  // namespace
