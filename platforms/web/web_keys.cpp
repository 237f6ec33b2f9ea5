// The keystroke of a browser key-down, from its key value and modifiers.
#include "web_keys.h"

#include <array>
#include <cstdint>
#include <utility>

#include "keymap.h"

namespace {

// The named keys that carry no character, with their scan codes ("Clear" is the number pad's 5
// without Num Lock).
constexpr std::array<std::pair<std::string_view, uint8_t>, 11> scan_keys = {{
    {"Home", scan_code::home},
    {"ArrowUp", scan_code::up},
    {"PageUp", scan_code::page_up},
    {"ArrowLeft", scan_code::left},
    {"Clear", scan_code::centre},
    {"ArrowRight", scan_code::right},
    {"End", scan_code::end},
    {"ArrowDown", scan_code::down},
    {"PageDown", scan_code::page_down},
    {"Insert", scan_code::insert},
    {"Delete", scan_code::del},
}};

// The number n of a key value "F1" to "F12", else 0.
int function_key_number(std::string_view key) {
  if (key.size() < 2 || key.size() > 3 || key[0] != 'F') return 0;
  int number = 0;
  for (const char digit : key.substr(1)) {
    if (digit < '0' || digit > '9') return 0;
    number = number * 10 + (digit - '0');
  }
  return number <= 12 ? number : 0;
}

bool is_letter(std::string_view key) {
  return key.size() == 1 && ((key[0] >= 'a' && key[0] <= 'z') || (key[0] >= 'A' && key[0] <= 'Z'));
}

}  // namespace

std::string keystroke_from_web_key(std::string_view key, bool ctrl, bool alt) {
  if (key == "Escape") return "\x1b";
  if (key == "Enter") return "\r";
  if (key == "Backspace") return "\b";
  if (key == "Tab") return "\t";
  for (const auto& [name, scan] : scan_keys) {
    if (key == name) return scan_keystroke(scan);
  }
  if (const int number = function_key_number(key); number != 0) return scan_keystroke(function_key_scan_code(number));
  if (is_letter(key)) {
    if (alt) return scan_keystroke(letter_scan_code(key[0]));
    if (ctrl) return std::string(1, static_cast<char>((key[0] | 0x20) - 'a' + 1));
  }
  // A character is one code point; named keys ("Shift", "Dead", "Unidentified") are longer words.
  const std::string text = utf8_to_cp437(key);
  return text.size() == 1 ? text : std::string();
}
