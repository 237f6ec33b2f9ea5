// The text-row comparison of the tests, naming the first cell that differs.
#include "text_rows.h"

#include "text.h"

::testing::AssertionResult text_row_shows(const Frame& frame, int row, std::string_view text) {
  // Rejecting these rows first keeps the pixel coordinates below inside the text area.
  if (row < 1 || row > text_rows || text.size() > static_cast<size_t>(text_columns)) {
    return ::testing::AssertionFailure() << "row " << row << " cannot hold \"" << text << "\"";
  }
  for (int column = 1; column <= text_columns; ++column) {
    const size_t at = static_cast<size_t>(column) - 1;
    // Cells past the text are compared with the blank glyph, so leftover characters fail the
    // check. The unsigned char keeps codes above 127 from becoming negative indexes.
    const auto code = static_cast<unsigned char>(at < text.size() ? text[at] : ' ');
    for (int line = 0; line < 16; ++line) {
      for (int bit = 0; bit < 8; ++bit) {
        const int x = (column - 1) * 8 + bit, y = (row - 1) * 16 + line;
        // The high bit of a glyph line is its leftmost pixel.
        const bool on = (cp437_font[code][line] & (0x80 >> bit)) != 0;
        const uint8_t want = on ? colour::white : colour::black;
        if (frame.at(x, y) != want) {
          return ::testing::AssertionFailure() << "row " << row << " column " << column << " pixel (" << x << ", "
                                               << y << ") is " << int(frame.at(x, y)) << ", not " << int(want)
                                               << ": the row does not show \"" << text << "\"";
        }
      }
    }
  }
  return ::testing::AssertionSuccess();
}
