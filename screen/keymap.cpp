// Scan codes of keys without a character, and the UTF-8 to code page 437 translation of typed text.
#include "keymap.h"

#include <array>

#include "cp437.h"

namespace {

// Scan codes of the letter keys 'a' to 'z' in alphabetical order.
constexpr std::array<uint8_t, 26> letter_scan_codes = {
    30, 48, 46, 32, 18, 33, 34, 35, 23, 36, 37, 38, 50,  // a-m
    49, 24, 25, 16, 19, 31, 20, 22, 47, 17, 45, 21, 44,  // n-z
};

// Decodes the UTF-8 character at text[i], advancing i past it; a malformed byte gives U+FFFD.
char32_t decode_utf8(std::string_view text, size_t& i) {
  const auto lead = static_cast<unsigned char>(text[i++]);
  if (lead < 0x80) return lead;
  int continuation;
  char32_t code;
  char32_t smallest;
  if ((lead & 0xE0) == 0xC0) {
    continuation = 1, code = lead & 0x1F, smallest = 0x80;
  } else if ((lead & 0xF0) == 0xE0) {
    continuation = 2, code = lead & 0x0F, smallest = 0x800;
  } else if ((lead & 0xF8) == 0xF0) {
    continuation = 3, code = lead & 0x07, smallest = 0x10000;
  } else {
    return 0xFFFD;
  }
  size_t next = i;
  for (int k = 0; k < continuation; ++k, ++next) {
    if (next >= text.size() || (static_cast<unsigned char>(text[next]) & 0xC0) != 0x80) return 0xFFFD;
    code = (code << 6) | (static_cast<unsigned char>(text[next]) & 0x3F);
  }
  i = next;
  return code < smallest ? 0xFFFD : code;
}

}  // namespace

uint8_t function_key_scan_code(int number) {
  if (number >= 1 && number <= 10) return static_cast<uint8_t>(58 + number);
  if (number == 11 || number == 12) return static_cast<uint8_t>(122 + number);
  return 0;
}

uint8_t letter_scan_code(char letter) {
  if (letter >= 'a' && letter <= 'z') return letter_scan_codes[letter - 'a'];
  if (letter >= 'A' && letter <= 'Z') return letter_scan_codes[letter - 'A'];
  return 0;
}

std::string scan_keystroke(uint8_t scan) { return std::string{'\0', static_cast<char>(scan)}; }

std::string code_point_to_cp437(char32_t code) {
  if (code >= 32 && code <= 126) return std::string(1, static_cast<char>(code));
  for (size_t byte = 128; byte < cp437_to_unicode.size(); ++byte) {
    if (cp437_to_unicode[byte] == code) return std::string(1, static_cast<char>(byte));
  }
  return {};
}

std::string utf8_to_cp437(std::string_view text) {
  std::string result;
  for (size_t i = 0; i < text.size();) result += code_point_to_cp437(decode_utf8(text, i));
  return result;
}

std::vector<std::string> text_keystrokes(std::string_view text) {
  std::vector<std::string> keystrokes;
  for (const char code : utf8_to_cp437(text)) keystrokes.emplace_back(1, code);
  return keystrokes;
}
