// The sixteen colour indices of the palette, by the names of their colours.
#pragma once

#include <cstdint>

// Each colour index 0-15 under its palette entry's name; a pixel of the frame holds one of them.
namespace colour {
constexpr uint8_t black = 0;
constexpr uint8_t blue = 1;
constexpr uint8_t green = 2;
constexpr uint8_t cyan = 3;
constexpr uint8_t red = 4;
constexpr uint8_t magenta = 5;
constexpr uint8_t brown = 6;
constexpr uint8_t light_grey = 7;
constexpr uint8_t dark_grey = 8;
constexpr uint8_t light_blue = 9;
constexpr uint8_t light_green = 10;
constexpr uint8_t light_cyan = 11;
constexpr uint8_t light_red = 12;
constexpr uint8_t light_magenta = 13;
constexpr uint8_t yellow = 14;
constexpr uint8_t white = 15;
}  // namespace colour
