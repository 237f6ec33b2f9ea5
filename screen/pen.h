// The pen-command language: one-letter commands that move, draw, scale, rotate and fill.
#pragma once

#include <string_view>

#include "screen.h"

// Performs the commands from left to right on the screen's pen; Failure "Illegal function call" for
// any error of the language (the commands before it have drawn). Strokes are clipped.
void draw_pen(Screen& screen, std::string_view commands);
