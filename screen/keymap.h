// How keystrokes are encoded: PC scan codes of keys without a character, and text in code page 437.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// PC scan codes of the keys that carry no character; the cursor block and the number pad share them.
namespace scan_code {
constexpr uint8_t home = 71, up = 72, page_up = 73, left = 75, centre = 76, right = 77;
constexpr uint8_t end = 79, down = 80, page_down = 81, insert = 82, del = 83;
}  // namespace scan_code

// The scan code of function key F1-F12 (59-68, 133, 134); 0 for any other number.
uint8_t function_key_scan_code(int number);

// The scan code of a letter key, 'a'-'z' or 'A'-'Z' (Alt+letter gives 0 and this code); 0 otherwise.
uint8_t letter_scan_code(char letter);

// The two-character keystroke of a key without a character: code 0, then the scan code.
std::string scan_keystroke(uint8_t scan);

// The code page 437 character that shows a Unicode code point as printable (32-126 and 128-255), as
// a one-character string; empty for a code point it cannot show or a control character.
std::string code_point_to_cp437(char32_t code);

// The characters of UTF-8 text that code page 437 shows as printable (32-126 and 128-255), in order;
// characters it cannot show, control characters and malformed bytes are dropped.
std::string utf8_to_cp437(std::string_view text);

// Typed UTF-8 text as keystrokes: one for each character code page 437 shows (see utf8_to_cp437).
std::vector<std::string> text_keystrokes(std::string_view text);
