// The generated arial.vlf: its layout as a column-mask font and the room the clock and labels give it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "mask_text.h"
#include "number_word.h"
#include "scratch_drive.h"
#include "simulated/simulated.h"

namespace {

namespace fs = std::filesystem;

constexpr int first_code = 33;
constexpr int last_code = 126;

// The file's records; records[r] is record r, records[0] unused.
std::vector<int16_t> read_records() {
  std::ifstream in(MASK_FONT_FILE, std::ios::binary);
  const std::vector<unsigned char> bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  std::vector<int16_t> records(1);
  // Low byte first: the bytes 0x63 0x00 give 99. An odd last byte would be dropped here, which is
  // why SetUp checks that the file size is even.
  for (size_t i = 0; i + 1 < bytes.size(); i += 2) records.push_back(static_cast<int16_t>(bytes[i] | bytes[i + 1] << 8));
  return records;
}

// The same offset as in draw_mask_text: code 33 is looked up in record 4 and code 126 in record
// 97. A glyph ends where the next code's starts, so code 127 needs an entry too.
int16_t glyph_start(const std::vector<int16_t>& records, int code) { return records.at(code - 29); }

class GeneratedFont : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(fs::exists(MASK_FONT_FILE));
    ASSERT_EQ(fs::file_size(MASK_FONT_FILE) % 2, 0u);
    records_ = read_records();
    // Records 1 to 98, the header and the whole index, must exist before the tests read them; a
    // failed ASSERT here keeps the test body from running.
    ASSERT_GT(records_.size(), 3u + 95u);
  }
  int16_t band_count() const { return records_[1]; }

  std::vector<int16_t> records_;
};

TEST_F(GeneratedFont, HeaderHasTwoBandsAndPositiveWidths) {
  EXPECT_EQ(band_count(), 2);
  EXPECT_GT(records_[2], 0) << "blank_width";
  EXPECT_GE(records_[3], 0) << "letter_spacing";
}

TEST_F(GeneratedFont, IndexRunsInCodeOrderFromBehindItselfToTheEndOfTheFile) {
  // The index holds codes 33 to 127 in records 4 to 98; the first glyph starts right behind it.
  EXPECT_EQ(glyph_start(records_, first_code), 99);
  for (int code = first_code; code <= last_code; ++code) {
    const int columns_words = glyph_start(records_, code + 1) - glyph_start(records_, code);
    EXPECT_GT(columns_words, 0) << "code " << code << " has no columns";
    EXPECT_EQ(columns_words % band_count(), 0) << "code " << code << " ends inside a column";
  }
  // The entry one past the last glyph is the record just past the end of the file.
  EXPECT_EQ(glyph_start(records_, last_code + 1), static_cast<int>(records_.size()));
  // draw_mask_text counts records in int16_t, so the last record number, size() - 1 because
  // element 0 is a filler, has to fit in one.
  EXPECT_LE(records_.size() - 1, 32767u);
}

TEST_F(GeneratedFont, EveryGlyphsInkStaysInRowsZeroToTwentyNine) {
  // The loop below steps by two records and takes the second as the lower band, which holds only
  // for a two-band font.
  ASSERT_EQ(band_count(), 2);
  for (int code = first_code; code <= last_code; ++code) {
    for (int record = glyph_start(records_, code); record < glyph_start(records_, code + 1); record += 2) {
      const auto lower_band = static_cast<uint16_t>(records_[record + 1]);
      // The lower band covers rows 16 to 31 with its highest bit on top, so bits 1 and 0 are rows
      // 30 and 31. The clock's lines stand 30 pixels apart, and ink there would run into the line
      // below.
      EXPECT_EQ(lower_band & 0x0003, 0) << "code " << code << " lights row 30 or 31";
    }
  }
}

TEST_F(GeneratedFont, EachDigitsInkIsAtMostTwentyFivePixelsWide) {
  for (int code = '0'; code <= '9'; ++code) {
    int first_inked = -1, last_inked = -1;
    int column = 0;
    for (int record = glyph_start(records_, code); record < glyph_start(records_, code + 1);
         record += band_count(), ++column) {
      bool inked = false;
      for (int band = 0; band < band_count(); ++band) inked = inked || records_[record + band] != 0;
      // Blank columns on either side of the ink don't count: ink from column 3 to column 27 is 27
      // - 3 + 1 = 25 wide.
      if (inked && first_inked < 0) first_inked = column;
      if (inked) last_inked = column;
    }
    ASSERT_GE(first_inked, 0) << "digit " << static_cast<char>(code) << " has no ink";
    EXPECT_LE(last_inked - first_inked + 1, 25) << "digit " << static_cast<char>(code);
  }
}

// Drawn at the clock's text column, every word and unit stays left of x 631 and inside its 30 rows.
TEST(GeneratedFontOnScreen, EveryTextOfTheClockFitsItsLine) {
  const ScratchDrive drive;
  fs::copy_file(MASK_FONT_FILE, drive.path() / "arial.vlf");
  const std::vector<std::string> texts = clock_texts();
  SimulatedPlatform platform({12, 0, 0, 0}, {12, 0, 1, 0}, {});
  for (const auto& text : texts) {
    // A new machine for each text starts with a black frame and file number 1 free, so the bounds
    // measured below belong to this text alone.
    Machine machine(platform, "heurmots", drive.path());
    set_graphics_screen(machine.screen);
    open_font(machine, "c:\\arial.vlf", 1);
    draw_mask_text(machine, text, 400, 130, colour::white, 1);
    // The bounds start inside out, so the first lit pixel sets all four. With no pixel lit they
    // would still pass the four limits below, hence the separate check on lit.
    int lit = 0, left = frame_width, right = -1, top = frame_height, bottom = -1;
    for (int y = 0; y < frame_height; ++y) {
      for (int x = 0; x < frame_width; ++x) {
        if (machine.screen.frame.at(x, y) == colour::black) continue;
        ++lit;
        left = std::min(left, x), right = std::max(right, x), top = std::min(top, y), bottom = std::max(bottom, y);
      }
    }
    EXPECT_GE(left, 400) << text;
    // 630 is the right edge of the boxes that draw_pass_lines and draw_second_lines blank; ink
    // beyond it would stay on the screen when the word changes.
    EXPECT_LE(right, 630) << text;
    EXPECT_GE(top, 130) << text;
    EXPECT_LE(bottom, 159) << text;
    EXPECT_GT(lit, 0) << "\"" << text << "\" draws nothing";
  }
}

}  // namespace
