// Tests of the indexed PNG writer and reader and of the RGBA writer, read back with libpng.
#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <memory>

#include "frame_check.h"
#include "png_file.h"
#include "read_png.h"
#include "scratch_drive.h"

namespace {

class PngFile : public ::testing::Test {
 protected:
  const ScratchDrive scratch;
  const std::filesystem::path directory = scratch.path();
};

TEST_F(PngFile, IsEightBitIndexedWithThePaletteAndTheColourIndices) {
  auto frame = std::make_unique<Frame>();
  for (int y = 0; y < frame_height; ++y) {
    for (int x = 0; x < frame_width; ++x) frame->at(x, y) = static_cast<uint8_t>((x / 3 + y * 5) % 16);
  }
  const auto path = directory / "frame.png";
  ASSERT_TRUE(write_indexed_png(path, *frame));

  const PngContents png = read_png(path);
  EXPECT_EQ(png.width, 640u);
  EXPECT_EQ(png.height, 480u);
  EXPECT_EQ(png.bit_depth, 8);
  EXPECT_EQ(png.colour_type, PNG_COLOR_TYPE_PALETTE);
  // The screen's 16 colours, their 0-63 levels 0, 21, 42, 63 written as 0, 85, 170, 255.
  const std::array<std::array<int, 3>, 16> expected_palette = {{
      {0, 0, 0}, {0, 0, 170}, {0, 170, 0}, {0, 170, 170}, {170, 0, 0}, {170, 0, 170}, {170, 85, 0},
      {170, 170, 170}, {85, 85, 85}, {85, 85, 255}, {85, 255, 85}, {85, 255, 255}, {255, 85, 85},
      {255, 85, 255}, {255, 255, 85}, {255, 255, 255},
  }};
  ASSERT_EQ(png.palette.size(), expected_palette.size());
  for (size_t i = 0; i < expected_palette.size(); ++i) {
    EXPECT_EQ(png.palette[i].red, expected_palette[i][0]) << "colour " << i;
    EXPECT_EQ(png.palette[i].green, expected_palette[i][1]) << "colour " << i;
    EXPECT_EQ(png.palette[i].blue, expected_palette[i][2]) << "colour " << i;
  }
  ASSERT_EQ(png.rows.size(), 480u);
  for (int y = 0; y < frame_height; ++y) ASSERT_EQ(png.rows[y].size(), 640u);
  EXPECT_TRUE(frame_matches(*frame_of(png), *frame));
}

TEST_F(PngFile, ReportsAFileThatCannotBeWritten) {
  EXPECT_FALSE(write_indexed_png(directory / "missing" / "frame.png", Frame{}));
}

TEST_F(PngFile, AnIndexedFrameReadsBackAsWrittenAndOtherPicturesNotAtAll) {
  auto frame = std::make_unique<Frame>();
  for (int y = 0; y < frame_height; ++y) {
    for (int x = 0; x < frame_width; ++x) frame->at(x, y) = static_cast<uint8_t>((x * 7 + y) % 16);
  }
  ASSERT_TRUE(write_indexed_png(directory / "frame.png", *frame));
  const std::optional<Frame> read = read_indexed_png(directory / "frame.png");
  ASSERT_TRUE(read.has_value());
  EXPECT_TRUE(read->pixels == frame->pixels);

  const std::vector<uint8_t> rgba = {255, 0, 0, 255, 0, 255, 0, 128, 0, 0, 255, 0, 1, 2, 3, 4, 5, 6};
  ASSERT_TRUE(write_rgba_png(directory / "small.png", 3, 1, std::vector<uint8_t>(rgba.begin(), rgba.begin() + 12)));
  const PngContents png = read_png(directory / "small.png");
  EXPECT_EQ(png.width, 3u);
  EXPECT_EQ(png.height, 1u);
  EXPECT_EQ(png.colour_type, PNG_COLOR_TYPE_RGBA);
  ASSERT_EQ(png.rows.size(), 1u);
  EXPECT_EQ(png.rows[0], std::vector<uint8_t>(rgba.begin(), rgba.begin() + 12));
  EXPECT_FALSE(read_indexed_png(directory / "small.png").has_value());
  EXPECT_FALSE(read_indexed_png(directory / "missing.png").has_value());
}

}  // namespace
