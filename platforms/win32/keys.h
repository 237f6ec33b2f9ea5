// The keystrokes of the Win32 key messages, as the library's keyboard gives them.
#pragma once

#include <windows.h>

#include <optional>
#include <string>
#include <vector>

// The keystroke of a key-down of virtual key `key` without a character (or with Ctrl or the left
// Alt held), or nothing: the characters come with WM_CHAR. The number pad gives its digits as
// characters when Num Lock is on, else the keys of the cursor block. Reads the state of Ctrl and Alt.
std::optional<std::string> keystroke_of(WPARAM key);

// The characters of WM_CHAR messages, one UTF-16 unit at a time.
class TypedCharacters {
 public:
  // The keystrokes of the character that `unit` completes, in code page 437: none for the first half
  // of a pair (a character past U+FFFF), for a second half without its first, or for a character that
  // code page 437 does not show.
  std::vector<std::string> take(wchar_t unit);

 private:
  wchar_t high_surrogate_ = 0;  // the first half of a character past U+FFFF
};
