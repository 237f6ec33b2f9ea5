// Text cells on the graphics screen: 80 x 30 cells of 8 x 16 pixels in the code page 437 font.
#pragma once

#include <cstdint>
#include <string_view>

#include "screen.h"

constexpr int text_columns = 80;
constexpr int text_rows = 30;

// The 8x16 glyph of each code page 437 character, one byte per row, bit 7 leftmost.
extern const uint8_t cp437_font[256][16];

// Puts the text cursor at a cell (row and column from 1); values outside the grid are clamped into it.
void move_text_cursor(Screen& screen, int row, int column);
// Draws each byte into the cell at the text cursor (glyph white, rest black) and moves right; a CR or LF
// starts a new line, past column 80 the text wraps, past row 30 the screen scrolls up one row.
// With ends_line the cursor then goes to column 1 of the next row.
void print_text(Screen& screen, std::string_view text, bool ends_line);
