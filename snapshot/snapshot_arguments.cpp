// Reading snapshot's key names and timed keys.
#include "snapshot_arguments.h"

#include <algorithm>
#include <array>
#include <utility>

#include "keymap.h"

namespace {

// Whether the text is exactly one UTF-8 character (one byte that is not a continuation byte).
bool is_one_character(std::string_view text) {
  // Counts the bytes that are not of the form 10xxxxxx: "é" (C3 A9) gives one, "ab" two. The last
  // test refuses a continuation byte in front, as in A9 41; an empty text fails the count first,
  // so text[0] is not read then.
  return std::count_if(text.begin(), text.end(),
                       [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }) == 1 &&
         (static_cast<unsigned char>(text[0]) & 0xC0) != 0x80;
}

}  // namespace

std::optional<std::string> parse_key_name(std::string_view name) {
  static const std::array<std::pair<std::string_view, std::string>, 15> named = {{
      {"esc", "\x1b"},
      {"enter", "\r"},
      {"space", " "},
      {"tab", "\t"},
      {"backspace", "\b"},
      {"up", scan_keystroke(scan_code::up)},
      {"down", scan_keystroke(scan_code::down)},
      {"left", scan_keystroke(scan_code::left)},
      {"right", scan_keystroke(scan_code::right)},
      {"home", scan_keystroke(scan_code::home)},
      {"end", scan_keystroke(scan_code::end)},
      {"pgup", scan_keystroke(scan_code::page_up)},
      {"pgdn", scan_keystroke(scan_code::page_down)},
      {"ins", scan_keystroke(scan_code::insert)},
      {"del", scan_keystroke(scan_code::del)},
  }};
  for (const auto& [key_name, keystroke] : named) {
    if (name == key_name) return keystroke;
  }
  for (int number = 1; number <= 12; ++number) {
    // "f12" matches at 12; "f" alone leaves an empty rest, matches no number and goes on as the
    // plain letter, while "f13" and "f01" are refused below as more than one character.
    if (name.starts_with('f') && name.substr(1) == std::to_string(number)) return scan_keystroke(function_key_scan_code(number));
  }
  if (name.empty() || !is_one_character(name)) return std::nullopt;
  std::string character = utf8_to_cp437(name);
  // A keystroke of this kind is a single code page 437 byte, so a conversion of any other length
  // is refused.
  if (character.size() != 1) return std::nullopt;
  return character;
}

std::optional<ScriptedKey> parse_timed_key(std::string_view text) {
  // Eleven characters of time, the equals sign and at least one of key make 13, as in
  // "12:00:00.10=a". Only position 11 is tested, so "12:00:00.10==" is the equals key.
  if (text.size() < 13 || text[11] != '=') return std::nullopt;
  const auto at = parse_time_of_day(text.substr(0, 11));
  auto key = parse_key_name(text.substr(12));
  if (!at || !key) return std::nullopt;
  return ScriptedKey{*at, std::move(*key)};
}
