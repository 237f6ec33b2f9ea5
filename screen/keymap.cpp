// Scan codes of keys without a character, and the UTF-8 to code page 437 translation of typed text.
#include "keymap.h"

#include <array>

namespace {

// The Unicode character that each code page 437 code from 128 to 255 shows.
constexpr std::array<char32_t, 128> cp437_high_half = {
    0x00C7, 0x00FC, 0x00E9, 0x00E2, 0x00E4, 0x00E0, 0x00E5, 0x00E7,  // 128
    0x00EA, 0x00EB, 0x00E8, 0x00EF, 0x00EE, 0x00EC, 0x00C4, 0x00C5,
    0x00C9, 0x00E6, 0x00C6, 0x00F4, 0x00F6, 0x00F2, 0x00FB, 0x00F9,  // 144
    0x00FF, 0x00D6, 0x00DC, 0x00A2, 0x00A3, 0x00A5, 0x20A7, 0x0192,
    0x00E1, 0x00ED, 0x00F3, 0x00FA, 0x00F1, 0x00D1, 0x00AA, 0x00BA,  // 160
    0x00BF, 0x2310, 0x00AC, 0x00BD, 0x00BC, 0x00A1, 0x00AB, 0x00BB,
    0x2591, 0x2592, 0x2593, 0x2502, 0x2524, 0x2561, 0x2562, 0x2556,  // 176
    0x2555, 0x2563, 0x2551, 0x2557, 0x255D, 0x255C, 0x255B, 0x2510,
    0x2514, 0x2534, 0x252C, 0x251C, 0x2500, 0x253C, 0x255E, 0x255F,  // 192
    0x255A, 0x2554, 0x2569, 0x2566, 0x2560, 0x2550, 0x256C, 0x2567,
    0x2568, 0x2564, 0x2565, 0x2559, 0x2558, 0x2552, 0x2553, 0x256B,  // 208
    0x256A, 0x2518, 0x250C, 0x2588, 0x2584, 0x258C, 0x2590, 0x2580,
    0x03B1, 0x00DF, 0x0393, 0x03C0, 0x03A3, 0x03C3, 0x00B5, 0x03C4,  // 224
    0x03A6, 0x0398, 0x03A9, 0x03B4, 0x221E, 0x03C6, 0x03B5, 0x2229,
    0x2261, 0x00B1, 0x2265, 0x2264, 0x2320, 0x2321, 0x00F7, 0x2248,  // 240
    0x00B0, 0x2219, 0x00B7, 0x221A, 0x207F, 0x00B2, 0x25A0, 0x00A0,
};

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

std::string utf8_to_cp437(std::string_view text) {
  std::string result;
  for (size_t i = 0; i < text.size();) {
    const char32_t code = decode_utf8(text, i);
    if (code >= 32 && code <= 126) {
      result += static_cast<char>(code);
      continue;
    }
    for (size_t k = 0; k < cp437_high_half.size(); ++k) {
      if (cp437_high_half[k] == code) {
        result += static_cast<char>(128 + k);
        break;
      }
    }
  }
  return result;
}
