// Builds the column-mask font file arial.vlf from a TrueType font rasterised with monochrome hinting.
//
// Usage: make_font FONT.ttf OUT.vlf
// Every printable code from 33 to 126 gets a glyph of its ink columns (blank edge columns trimmed),
// two 16-pixel bands high. The tool refuses to write the file, and fails, when a glyph's ink leaves
// rows 0 to 29 of its 32-row cell, when a word of the clock does not fit between x 400 and 630,
// when a digit's ink is wider than 25 pixels, or when the data does not fit in 32767 records.
#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "number_word.h"

namespace {

constexpr int pixel_size = 31;         // the largest size whose ink fits 30 rows
constexpr int band_count = 2;          // 32-row cells
constexpr int ink_rows = 30;           // the clock's text lines stand 30 pixels apart
constexpr int16_t letter_spacing = 2;  // between the trimmed ink of neighbouring glyphs
constexpr int first_code = 33;
constexpr int last_code = 126;
constexpr int text_x = 400;            // where the clock's lines start
constexpr int text_right = 630;        // the right edge of the boxes that erase them
constexpr int digit_ink_limit = 25;    // digit labels stand 10 pixels into 35-pixel boxes
constexpr int max_records = 32767;

// One rasterised glyph: its ink as rows of on/off pixels, the top row counted up from the baseline.
struct Glyph {
  int top = 0;  // pixels above the baseline of row 0
  std::vector<std::vector<bool>> rows;
  int width() const { return rows.empty() ? 0 : static_cast<int>(rows.front().size()); }
};

// Trims blank rows and columns from all four sides, keeping the baseline reference.
Glyph trim(Glyph glyph) {
  const auto blank_row = [](const std::vector<bool>& row) { return std::none_of(row.begin(), row.end(), [](bool on) { return on; }); };
  while (!glyph.rows.empty() && blank_row(glyph.rows.front())) {
    glyph.rows.erase(glyph.rows.begin());
    --glyph.top;
  }
  while (!glyph.rows.empty() && blank_row(glyph.rows.back())) glyph.rows.pop_back();
  const auto blank_column = [&glyph](int x) {
    return std::none_of(glyph.rows.begin(), glyph.rows.end(), [x](const std::vector<bool>& row) { return row[x]; });
  };
  while (glyph.width() > 0 && blank_column(0)) {
    for (auto& row : glyph.rows) row.erase(row.begin());
  }
  while (glyph.width() > 0 && blank_column(glyph.width() - 1)) {
    for (auto& row : glyph.rows) row.pop_back();
  }
  return glyph;
}

bool load(FT_Face face, int code) {
  const FT_UInt index = FT_Get_Char_Index(face, static_cast<FT_ULong>(code));
  return index != 0 && FT_Load_Glyph(face, index, FT_LOAD_RENDER | FT_LOAD_TARGET_MONO) == 0 &&
         face->glyph->bitmap.pixel_mode == FT_PIXEL_MODE_MONO;
}

Glyph rasterise(FT_Face face) {
  const FT_Bitmap& bitmap = face->glyph->bitmap;
  Glyph glyph;
  glyph.top = face->glyph->bitmap_top;
  for (unsigned y = 0; y < bitmap.rows; ++y) {
    const unsigned char* bits = bitmap.buffer + static_cast<ptrdiff_t>(y) * bitmap.pitch;
    std::vector<bool> row(bitmap.width);
    for (unsigned x = 0; x < bitmap.width; ++x) row[x] = (bits[x / 8] & (0x80 >> (x % 8))) != 0;
    glyph.rows.push_back(std::move(row));
  }
  return trim(std::move(glyph));
}

// The pixels a text spans from its first column to its last, as the renderer lays it out.
int text_width(const std::array<Glyph, 128>& glyphs, int16_t blank_width, const std::string& text) {
  int pen = 0;
  int right = 0;
  for (const char character : text) {
    const auto code = static_cast<unsigned char>(character);
    if (code <= 32) {
      pen += blank_width;
      continue;
    }
    pen += glyphs[code].width();
    right = std::max(right, pen);
    pen += letter_spacing;
  }
  return right;
}

int refuse(const std::string& reason) {
  std::fprintf(stderr, "make_font: %s\n", reason.c_str());
  return 1;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) return refuse("usage: make_font FONT.ttf OUT.vlf");
  FT_Library library;
  FT_Face face;
  if (FT_Init_FreeType(&library) != 0) return refuse("FreeType does not start");
  if (FT_New_Face(library, argv[1], 0, &face) != 0) return refuse(std::string("cannot read ") + argv[1]);
  if (FT_Set_Pixel_Sizes(face, 0, pixel_size) != 0) return refuse("the font has no size " + std::to_string(pixel_size));

  if (!load(face, ' ')) return refuse("the font has no space");
  const auto blank_width = static_cast<int16_t>((face->glyph->advance.x + 32) >> 6);

  std::array<Glyph, 128> glyphs{};
  int baseline = 0;  // the cell row of the baseline: the tallest ink starts at row 0
  for (int code = first_code; code <= last_code; ++code) {
    if (!load(face, code)) return refuse("the font has no glyph for code " + std::to_string(code));
    glyphs[code] = rasterise(face);
    if (glyphs[code].width() == 0) return refuse("the glyph of code " + std::to_string(code) + " has no ink");
    baseline = std::max(baseline, glyphs[code].top);
  }
  FT_Done_Face(face);
  FT_Done_FreeType(library);

  for (int code = first_code; code <= last_code; ++code) {
    const Glyph& glyph = glyphs[code];
    const int bottom_row = baseline - glyph.top + static_cast<int>(glyph.rows.size()) - 1;
    if (bottom_row >= ink_rows) {
      return refuse("the ink of code " + std::to_string(code) + " reaches row " + std::to_string(bottom_row));
    }
  }
  for (int code = '0'; code <= '9'; ++code) {
    if (glyphs[code].width() > digit_ink_limit) {
      return refuse("digit " + std::string(1, static_cast<char>(code)) + " is " +
                    std::to_string(glyphs[code].width()) + " pixels wide");
    }
  }
  std::string widest;
  for (const auto& text : clock_texts()) {
    if (text_width(glyphs, blank_width, text) > text_width(glyphs, blank_width, widest)) widest = text;
  }
  const int widest_width = text_width(glyphs, blank_width, widest);
  if (text_x + widest_width - 1 > text_right) {
    return refuse("\"" + widest + "\" is " + std::to_string(widest_width) + " pixels wide");
  }

  // Header, the index from code 33 to one past code 126, then each glyph's columns, band 0 first.
  std::vector<int16_t> records = {band_count, blank_width, letter_spacing};
  const size_t index_start = records.size();
  records.resize(index_start + (last_code + 1 - first_code + 1));
  for (int code = first_code; code <= last_code; ++code) {
    const Glyph& glyph = glyphs[code];
    records[index_start + (code - first_code)] = static_cast<int16_t>(records.size() + 1);
    for (int x = 0; x < glyph.width(); ++x) {
      for (int band = 0; band < band_count; ++band) {
        uint16_t mask = 0;
        for (int bit = 0; bit < 16; ++bit) {
          const int row = 16 * band + bit - (baseline - glyph.top);
          if (row >= 0 && row < static_cast<int>(glyph.rows.size()) && glyph.rows[row][x]) {
            mask = static_cast<uint16_t>(mask | (0x8000 >> bit));
          }
        }
        records.push_back(static_cast<int16_t>(mask));
      }
    }
    // The index entry one past the last glyph must itself be a record number.
    if (records.size() + 1 > max_records) return refuse("the glyphs do not fit in 32767 records");
  }
  records[index_start + (last_code + 1 - first_code)] = static_cast<int16_t>(records.size() + 1);

  std::ofstream out(argv[2], std::ios::binary | std::ios::trunc);
  for (const int16_t record : records) {
    const auto word = static_cast<uint16_t>(record);
    const char bytes[2] = {static_cast<char>(word & 0xFF), static_cast<char>(word >> 8)};
    out.write(bytes, 2);
  }
  out.close();
  if (!out) return refuse(std::string("cannot write ") + argv[2]);
  std::printf("make_font: %d px, blank %d, spacing %d, baseline row %d, widest \"%s\" %d px, %zu records\n",
              pixel_size, blank_width, letter_spacing, baseline, widest.c_str(), widest_width, records.size());
  return 0;
}
