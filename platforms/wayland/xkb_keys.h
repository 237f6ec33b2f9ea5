// The Wayland backend's key map: what a key press gives as keystrokes, from its key code and what
// the keyboard's layout (xkbcommon) makes of it.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

struct xkb_state;

// One key press: its Linux input key code, the keysym of its first level (the layout's letter, with
// no modifier applied), the UTF-8 text the layout types with the modifiers held, and whether the left
// Alt and either Ctrl are held.
struct KeyPress {
  uint32_t code = 0;
  uint32_t plain_keysym = 0;
  std::string text;
  bool left_alt = false;
  bool ctrl = false;
};

// The press's keystrokes: Enter, Esc, Backspace and Tab as their characters, the cursor block,
// F1-F12 and left-Alt+letter as code 0 and a scan code, the number pad as its digits when the layout
// types them (Num Lock on) and else as the cursor block's, Ctrl+letter as its control character,
// every other key as the characters code page 437 shows of its text. Never fails.
std::vector<std::string> press_keystrokes(const KeyPress& press);

// The press of the key with Linux input code `code` as the keyboard state reads it (its layout, the
// modifiers and locks held), the left Alt held or not. Never fails; without a state, only the code.
KeyPress read_key_press(xkb_state* state, uint32_t code, bool left_alt);
