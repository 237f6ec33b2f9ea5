// The column-mask font: glyphs as columns of 16-pixel bands, each band drawn as one styled vertical line.
#pragma once

#include <cstdint>
#include <string_view>

#include "machine.h"

// Opens the font file with open_words under the given file number (Failures as open_words).
void open_font(Machine& machine, std::string_view path, int file_number);

// Draws the text with its first column at x and the top of band 0 at y, reading header, index and
// masks from the open font file on every call; clipped by draw_line. Failure "Bad record number"
// for a non-empty glyph range that starts at record 0 or below; a glyph with band_count below 1
// draws nothing and only moves the pen by letter_spacing.
void draw_mask_text(Machine& machine, std::string_view text, int16_t x, int16_t y, int16_t colour,
                    int font_file);
