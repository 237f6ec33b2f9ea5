// How a browser's key-down event becomes a keystroke: its key value and modifiers, in code page 437.
#pragma once

#include <string>
#include <string_view>

// The keystroke of a key-down with this key value (the event's `key`, UTF-8) and Ctrl or Alt held:
// Esc 27, Enter 13, Backspace 8, Tab 9; function, cursor and editing keys (the number pad's too) code 0
// and their scan code; Ctrl+letter its control code, Alt+letter code 0 and the letter's scan code;
// any other character in code page 437. Empty for a key that gives no keystroke (Shift, a dead key,
// a character code page 437 lacks).
std::string keystroke_from_web_key(std::string_view key, bool ctrl, bool alt);
