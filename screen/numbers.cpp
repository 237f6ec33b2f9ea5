// The one rule for numbers: decimal digits without sign, space or leading zero, or 0x and hex digits.
#include "numbers.h"

#include <algorithm>
#include <cctype>
#include <limits>

namespace {

// Whether every character of `text` is one of `digits`, and there is at least one.
bool only_digits(std::string_view text, std::string_view digits) {
  return !text.empty() && std::all_of(text.begin(), text.end(), [&](char c) { return digits.find(c) != digits.npos; });
}

// The value of digits in `base` (10 or 16), or nothing above 2^64 - 1.
std::optional<uint64_t> digits_value(std::string_view text, unsigned base) {
  uint64_t value = 0;
  for (const char c : text) {
    const unsigned digit = c <= '9' ? c - '0' : (std::tolower(static_cast<unsigned char>(c)) - 'a' + 10);
    if (value > (std::numeric_limits<uint64_t>::max() - digit) / base) return std::nullopt;
    value = value * base + digit;
  }
  return value;
}

}  // namespace

bool spells_decimal(std::string_view text) { return only_digits(text, "0123456789") && (text == "0" || text[0] != '0'); }

bool spells_hex(std::string_view text) {
  return text.size() > 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X') &&
         only_digits(text.substr(2), "0123456789abcdefABCDEF");
}

std::optional<uint64_t> read_decimal(std::string_view text) {
  if (!spells_decimal(text)) return std::nullopt;
  return digits_value(text, 10);
}

std::optional<uint64_t> read_hex(std::string_view text) {
  if (!spells_hex(text)) return std::nullopt;
  return digits_value(text.substr(2), 16);
}
