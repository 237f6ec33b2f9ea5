// The SDL backend's key map: what a key-down gives as a keystroke.
#pragma once

#include <SDL_keyboard.h>

#include <string>

// What a key-down gives: its keystroke, and whether text input that follows it for the same press
// is the keystroke instead (the number pad types digits when Num Lock is on, and then only its text
// input says so). A key-down with an empty keystroke leaves its character to the text input.
struct KeyDown {
  std::string keystroke;
  bool text_wins = false;
};

// The keystroke of a key-down: Enter, Esc, Backspace and Tab as their characters, the cursor block,
// the number pad, F1-F12 and left-Alt+letter as code 0 and a scan code, Ctrl+letter as its control
// character; empty for every other key, whose character comes as text input. Never fails.
KeyDown key_down(const SDL_Keysym& key);
