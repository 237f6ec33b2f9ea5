// The window's settings and the command line read under one rule for numbers and words.
#include "window_settings.h"

#include <algorithm>
#include <cctype>
#include <limits>

#include "frame.h"

namespace {

// Fits in 32 bits, so the cast to unsigned long at the end keeps the value even where that type is
// 32 bits wide.
constexpr uint64_t largest_window_number = 0xFFFFFFFF;

// Whether every character of `text` is one of `digits`, and there is at least one.
bool only_digits(std::string_view text, std::string_view digits) {
  return !text.empty() && std::all_of(text.begin(), text.end(), [&](char c) { return digits.find(c) != digits.npos; });
}

// The value of digits in `base` (10 or 16), or nothing above 2^64 - 1.
std::optional<uint64_t> digits_value(std::string_view text, unsigned base) {
  uint64_t value = 0;
  for (const char c : text) {
    // Expects characters already checked by only_digits: anything above '9' is taken as a letter,
    // so 'F' becomes 'f' - 'a' + 10 = 15.
    const unsigned digit = c <= '9' ? c - '0' : (std::tolower(static_cast<unsigned char>(c)) - 'a' + 10);
    // Tested before the multiplication, which would wrap silently. In base 10, 1844674407370955161
    // may still take a 5 (giving 2^64 - 1), but for a 6 the limit drops to 1844674407370955160 and
    // the result is nothing.
    if (value > (std::numeric_limits<uint64_t>::max() - digit) / base) return std::nullopt;
    value = value * base + digit;
  }
  return value;
}

bool is_decimal(std::string_view text) { return only_digits(text, "0123456789") && (text == "0" || text[0] != '0'); }

bool is_hex(std::string_view text) {
  return text.size() > 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X') &&
         only_digits(text.substr(2), "0123456789abcdefABCDEF");
}

}  // namespace

std::optional<uint64_t> read_decimal(std::string_view text) {
  if (!is_decimal(text)) return std::nullopt;
  return digits_value(text, 10);
}

// Whole-number division rounds down and the tighter direction decides: a display 3.9 frames wide
// and 2.5 high gives 2. One smaller than the frame still gives 1.
int fitting_scale(int width, int height) { return std::max(1, std::min(width / frame_width, height / frame_height)); }

Parsed<int> read_scale_setting(const char* text, int display_width, int display_height, std::string_view name) {
  if (text == nullptr || *text == '\0') return {};
  const int largest = fitting_scale(display_width, display_height);
  const std::string range = std::string(name) + " must be a whole number from 1 to " + std::to_string(largest);
  if (!is_decimal(text) || std::string_view(text) == "0") return {0, range};
  const std::optional<uint64_t> scale = read_decimal(text);  // nothing: beyond 64 bits, too large too
  // Compared in 64 bits before narrowing, so the cast to int below cannot change the value.
  if (!scale || *scale > static_cast<uint64_t>(largest)) {
    return {0, range + ": a larger window does not fit the display of " + std::to_string(display_width) + " x " +
                   std::to_string(display_height) + " pixels"};
  }
  return {static_cast<int>(*scale), {}};
}

Parsed<bool> read_fullscreen_setting(const char* text) {
  if (text == nullptr || *text == '\0') return {};
  std::string word(text);
  // tolower is undefined for most negative values, which a plain char can hold, hence the unsigned
  // char.
  for (char& c : word) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  if (word == "1" || word == "true" || word == "yes" || word == "on") return {true, {}};
  if (word == "0" || word == "false" || word == "no" || word == "off") return {false, {}};
  return {false, "ECRANS_FULLSCREEN must be 1, true, yes or on, or 0, false, no or off"};
}

Parsed<unsigned long> read_window_number(std::string_view text) {
  const bool hex = is_hex(text);
  // Comes before the is_decimal test, which would also refuse "007" but with the less exact
  // message.
  if (!hex && only_digits(text, "0123456789") && text[0] == '0' && text != "0") {
    return {0, "A screen saver's window number has no leading zero in decimal (hex is written 0x or 0X, then its digits)"};
  }
  if (!hex && !is_decimal(text)) return {0, "A screen saver's window must be given by its number"};
  const std::optional<uint64_t> number = hex ? digits_value(text.substr(2), 16) : digits_value(text, 10);
  // Zero gets past the checks above, as "0" or "0x0", and is refused here. Hex may have leading
  // zeros: "0x0010" is 16.
  if (!number || *number == 0 || *number > largest_window_number) {
    return {0, "A screen saver's window number must be from 1 to 4294967295 (0xFFFFFFFF)"};
  }
  return {static_cast<unsigned long>(*number), {}};
}
