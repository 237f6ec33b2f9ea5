// The seven-module bar pattern of a digit, drawn as filled boxes from y 10 to 430.
#pragma once

#include <string_view>

#include "screen.h"

// Draws the digit's seven modules from origin to origin + 35, bars white and spaces black; a string
// that is not one digit paints the whole area black.
void draw_digit_bars(Screen& screen, float origin, std::string_view digit);
