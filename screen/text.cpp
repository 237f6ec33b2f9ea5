// Text output into the 8x16 cells of the graphics screen: the text cursor, glyphs, line ends, scrolling.
#include "text.h"

#include <algorithm>

namespace {

constexpr int cell_width = 8;
constexpr int cell_height = 16;
constexpr uint8_t glyph_colour = colour::white;

// Moves every pixel row up by one text row and blanks the bottom row.
void scroll_up(Screen& screen) {
  auto& pixels = screen.frame.pixels;
  const auto row_pixels = static_cast<std::ptrdiff_t>(cell_height) * frame_width;
  std::copy(pixels.begin() + row_pixels, pixels.end(), pixels.begin());
  std::fill(pixels.end() - row_pixels, pixels.end(), colour::black);
}

// Column 1 of the next row, scrolling when the cursor leaves the bottom row.
void new_line(Screen& screen) {
  screen.text_column = 1;
  if (screen.text_row < text_rows) {
    ++screen.text_row;
  } else {
    scroll_up(screen);
  }
}

// Replaces the cell at the text cursor with the glyph of one code page 437 byte.
void draw_glyph(Screen& screen, uint8_t code) {
  const int left = cell_width * (screen.text_column - 1);
  const int top = cell_height * (screen.text_row - 1);
  for (int row = 0; row < cell_height; ++row) {
    const uint8_t bits = cp437_font[code][row];
    for (int column = 0; column < cell_width; ++column) {
      screen.frame.at(left + column, top + row) = (bits & (0x80 >> column)) ? glyph_colour : colour::black;
    }
  }
}

}  // namespace

void move_text_cursor(Screen& screen, int row, int column) {
  screen.text_row = std::clamp(row, 1, text_rows);
  screen.text_column = std::clamp(column, 1, text_columns);
}

void print_text(Screen& screen, std::string_view text, bool ends_line) {
  for (const char c : text) {
    const auto code = static_cast<uint8_t>(c);
    if (code == '\r' || code == '\n') {
      new_line(screen);
      continue;
    }
    draw_glyph(screen, code);
    if (screen.text_column < text_columns) {
      ++screen.text_column;
    } else {
      new_line(screen);
    }
  }
  if (ends_line) new_line(screen);
}
