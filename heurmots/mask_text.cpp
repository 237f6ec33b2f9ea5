// The column-mask text renderer: every 16-pixel band of every glyph column is one styled vertical line.
#include "mask_text.h"

#include "files.h"
#include "screen.h"

void open_font(Machine& machine, std::string_view path, int file_number) {
  open_words(machine.files, path, file_number);
}

void draw_mask_text(Machine& machine, std::string_view text, int16_t x, int16_t y, int16_t colour,
                    int font_file) {
  // The whole file is read once per call (one read instead of one per record), so header, index and
  // masks are still those of the file as it is when the text is drawn.
  const WordRecords font = read_word_records(machine.files, font_file);
  const int16_t band_count = font.at(1);
  const int16_t blank_width = font.at(2);
  const int16_t letter_spacing = font.at(3);

  // Positions and record numbers are 16-bit values, as the file format defines them.
  int16_t pen = 0;
  for (const char character : text) {
    const int16_t entry = static_cast<int16_t>(static_cast<uint8_t>(character) - 29);
    if (entry <= 3) {  // codes 0 to 32 are blanks
      pen = static_cast<int16_t>(pen + blank_width);
      continue;
    }
    const int16_t start = font.at(entry);
    const int16_t next = font.at(static_cast<int16_t>(entry + 1));
    // Without at least one band per column the column loop could never advance: such a glyph
    // draws nothing.
    if (band_count >= 1) {
      for (int16_t column = start; column < next; column = static_cast<int16_t>(column + band_count)) {
        const auto column_x = static_cast<int16_t>(x + pen);
        for (int16_t band = 0; band < band_count; ++band) {
          const auto record = static_cast<int16_t>(column + band);
          const auto mask = static_cast<uint16_t>(font.at(record));
          const auto top = static_cast<int16_t>(y + 16 * band);
          draw_line(machine.screen, Point{column_x, top}, Point{column_x, static_cast<int16_t>(top + 15)},
                    colour, mask);
        }
        pen = static_cast<int16_t>(pen + 1);
      }
    }
    pen = static_cast<int16_t>(pen + letter_spacing);
  }
}
