// The seven-module bar patterns of the digits 0-9 and the drawing of one digit's modules.
#include "digit_bars.h"

#include <array>
#include <string>

namespace {

// The left-hand codes of EAN-13, left to right: "x" a white bar, "o" a black space.
constexpr std::array<std::string_view, 10> digit_patterns = {
    "oooxxox", "ooxxoox", "ooxooxx", "oxxxxox", "oxoooxx",
    "oxxooox", "oxoxxxx", "oxxxoxx", "oxxoxxx", "oooxoxx",
};

// The pattern of the first of "0".."9" equal to the digit string, else the empty pattern.
std::string_view pattern_of(std::string_view digit) {
  for (size_t d = 0; d < digit_patterns.size(); ++d) {
    if (digit == std::string(1, static_cast<char>('0' + d))) return digit_patterns[d];
  }
  return {};
}

}  // namespace

void draw_digit_bars(Screen& screen, float origin, std::string_view digit) {
  const std::string_view pattern = pattern_of(digit);
  // The module count is a real, as every number the program keeps; the boxes' corners are formed in
  // double precision and rounded to 32-bit reals when handed to fill_box.
  for (float module = 1; module <= 7; module += 1) {
    const size_t position = static_cast<size_t>(module) - 1;
    const bool bar = position < pattern.size() && pattern[position] == 'x';
    const float left = static_cast<float>(static_cast<double>(origin) + 5.0 * module - 5.0);
    const float right = static_cast<float>(static_cast<double>(origin) + 5.0 * module);
    fill_box(screen, RealPoint{left, 10}, RealPoint{right, 430}, bar ? colour::white : colour::black);
  }
}
