// The keystrokes of the Win32 key messages: scan codes for the keys without a character, the
// characters of WM_CHAR in code page 437.
#include "keys.h"

#include <algorithm>
#include <array>

#include "keymap.h"

namespace {

constexpr SHORT key_down = static_cast<SHORT>(0x8000);  // GetKeyState's bit of a key held down

bool held(int key) { return (GetKeyState(key) & key_down) != 0; }

}  // namespace

std::optional<std::string> keystroke_of(WPARAM key) {
  switch (key) {
    case VK_RETURN: return "\r";
    case VK_ESCAPE: return "\x1b";
    case VK_BACK: return "\b";
    case VK_TAB: return "\t";
    case VK_HOME: return scan_keystroke(scan_code::home);
    case VK_UP: return scan_keystroke(scan_code::up);
    case VK_PRIOR: return scan_keystroke(scan_code::page_up);
    case VK_LEFT: return scan_keystroke(scan_code::left);
    case VK_CLEAR: return scan_keystroke(scan_code::centre);
    case VK_RIGHT: return scan_keystroke(scan_code::right);
    case VK_END: return scan_keystroke(scan_code::end);
    case VK_DOWN: return scan_keystroke(scan_code::down);
    case VK_NEXT: return scan_keystroke(scan_code::page_down);
    case VK_INSERT: return scan_keystroke(scan_code::insert);
    case VK_DELETE: return scan_keystroke(scan_code::del);
    default: break;
  }
  if (key >= VK_F1 && key <= VK_F12) return scan_keystroke(function_key_scan_code(static_cast<int>(key - VK_F1) + 1));
  if (key >= 'A' && key <= 'Z') {
    const char letter = static_cast<char>(key - 'A' + 'a');
    // Only the left Alt counts as Alt: the right one is AltGr on many layouts (Ctrl and Alt for
    // Windows), which types characters.
    if (held(VK_LMENU)) return scan_keystroke(letter_scan_code(letter));
    if (held(VK_CONTROL) && !held(VK_RMENU)) return std::string(1, static_cast<char>(letter - 'a' + 1));
  }
  return std::nullopt;
}

std::vector<std::string> TypedCharacters::take(wchar_t unit) {
  if (unit >= 0xD800 && unit <= 0xDBFF) {
    high_surrogate_ = unit;
    return {};
  }
  std::array<wchar_t, 2> units{unit, 0};
  int count = 1;
  if (unit >= 0xDC00 && unit <= 0xDFFF) {
    if (high_surrogate_ == 0) return {};
    units = {high_surrogate_, unit};
    count = 2;
  }
  high_surrogate_ = 0;
  std::array<char, 8> utf8{};
  const int length = WideCharToMultiByte(CP_UTF8, 0, units.data(), count, utf8.data(), static_cast<int>(utf8.size()),
                                         nullptr, nullptr);
  std::vector<std::string> keys;
  for (const char code : utf8_to_cp437(std::string_view(utf8.data(), static_cast<size_t>(std::max(length, 0))))) {
    keys.emplace_back(1, code);
  }
  return keys;
}
