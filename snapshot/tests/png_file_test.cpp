// Tests of the indexed PNG writer and reader and of the RGBA writer, read back with libpng.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <array>
#include <filesystem>
#include <fstream>
#include <memory>
#include <set>
#include <string>

#include "frame_check.h"
#include "png_file.h"
#include "read_png.h"
#include "scratch_drive.h"

namespace {

// Each test gets its own fixture object, writes pictures below its scratch folder and then looks
// at the result independently: read_png shows the stored header, palette and rows,
// read_indexed_png gives the frame back, and the writers' returned text is empty on success or
// else the reason for refusal. Listings from names_in show whether a write, good or refused, left
// an extra file in the folder.
class PngFile : public ::testing::Test {
 protected:
  const ScratchDrive scratch;
  // Initialised from scratch, so it must stay declared after it: members are built in declaration
  // order.
  const std::filesystem::path directory = scratch.path();
};

TEST_F(PngFile, IsEightBitIndexedWithThePaletteAndTheColourIndices) {
  auto frame = std::make_unique<Frame>();
  for (int y = 0; y < frame_height; ++y) {
    // The index stays within 0-15 and uses all 16 values: (3, 0) gives 1, (0, 1) gives 5 and (47,
    // 0) gives 15. Adjacent rows differ by 5 modulo 16 at every pixel, so a row stored one place
    // off shows up.
    for (int x = 0; x < frame_width; ++x) frame->at(x, y) = static_cast<uint8_t>((x / 3 + y * 5) % 16);
  }
  const auto path = directory / "frame.png";
  ASSERT_EQ(write_indexed_png(path, *frame), "");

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
  // Has to stop the test on a mismatch, since the loop below indexes the palette by the expected
  // size.
  ASSERT_EQ(png.palette.size(), expected_palette.size());
  for (size_t i = 0; i < expected_palette.size(); ++i) {
    EXPECT_EQ(png.palette[i].red, expected_palette[i][0]) << "colour " << i;
    EXPECT_EQ(png.palette[i].green, expected_palette[i][1]) << "colour " << i;
    EXPECT_EQ(png.palette[i].blue, expected_palette[i][2]) << "colour " << i;
  }
  ASSERT_EQ(png.rows.size(), 480u);
  // frame_of drops extra bytes and leaves pixels without a byte as they were, so the comparison
  // below would not reliably notice a row of the wrong length.
  for (int y = 0; y < frame_height; ++y) ASSERT_EQ(png.rows[y].size(), 640u);
  EXPECT_TRUE(frame_matches(*frame_of(png), *frame));
}

// The names in the scratch folder, to see that a failed write leaves no new file behind.
std::set<std::string> names_in(const std::filesystem::path& folder) {
  std::set<std::string> names;
  // The directory is listed in no particular order; the set makes two listings comparable.
  for (const auto& entry : std::filesystem::directory_iterator(folder)) names.insert(entry.path().filename());
  return names;
}

// What cannot be replaced by a whole picture is refused with its reason, without waiting on a FIFO,
// and the folder holds afterwards just what it held before.
TEST_F(PngFile, RefusesWhatCannotBeReplacedAndLeavesNothingBehind) {
  ASSERT_EQ(mkfifo((directory / "fifo").c_str(), 0644), 0);
  std::filesystem::create_directory(directory / "folder");
  std::filesystem::create_symlink("/dev/null", directory / "to_device");
  const struct {
    const char* name;
    const char* reason;
  } cases[] = {
      {"missing/frame.png", "no new file can be made beside it: no such file or directory"},
      {"fifo", "not a regular file"},
      {"folder", "not a regular file"},
      {"to_device", "not a regular file"},
  };
  // Taken once the FIFO, folder and link exist, so that they count as belonging there.
  const std::set<std::string> before = names_in(directory);
  for (const auto& c : cases) {
    EXPECT_EQ(write_indexed_png(directory / c.name, Frame{}), c.reason) << c.name;
    EXPECT_EQ(names_in(directory), before) << c.name;
  }
}

// Replacing keeps the old file's permissions, and a symbolic link keeps leading to the new picture.
TEST_F(PngFile, ReplacesTheFileALinkLeadsToAndKeepsItsMode) {
  auto frame = std::make_unique<Frame>();
  frame->at(5, 7) = colour::white;
  // The temporary stream is closed at the end of this statement, so the old bytes are in the file
  // before it is replaced.
  std::ofstream(directory / "real.png") << "an old picture";
  std::filesystem::permissions(directory / "real.png", std::filesystem::perms(0640));
  // The relative target is resolved from the link's own folder, not from the working directory.
  std::filesystem::create_symlink("real.png", directory / "link.png");
  ASSERT_EQ(write_indexed_png(directory / "link.png", *frame), "");
  // Renaming a new file over the link itself would leave a regular file here and the old bytes in
  // real.png.
  EXPECT_TRUE(std::filesystem::is_symlink(directory / "link.png"));
  const std::optional<Frame> read = read_indexed_png(directory / "real.png");
  ASSERT_TRUE(read.has_value());
  EXPECT_TRUE(read->pixels == frame->pixels);
  EXPECT_EQ(std::filesystem::status(directory / "real.png").permissions(), std::filesystem::perms(0640));
  EXPECT_EQ(names_in(directory), (std::set<std::string>{"link.png", "real.png"}));
}

TEST_F(PngFile, AnIndexedFrameReadsBackAsWrittenAndOtherPicturesNotAtAll) {
  auto frame = std::make_unique<Frame>();
  for (int y = 0; y < frame_height; ++y) {
    // Neighbours differ along both axes: (0, 0), (1, 0), (2, 0) and (3, 0) give 0, 7, 14 and 5,
    // and (0, 1) gives 1.
    for (int x = 0; x < frame_width; ++x) frame->at(x, y) = static_cast<uint8_t>((x * 7 + y) % 16);
  }
  ASSERT_EQ(write_indexed_png(directory / "frame.png", *frame), "");
  const std::optional<Frame> read = read_indexed_png(directory / "frame.png");
  ASSERT_TRUE(read.has_value());
  EXPECT_TRUE(read->pixels == frame->pixels);

  const std::vector<uint8_t> rgba = {255, 0, 0, 255, 0, 255, 0, 128, 0, 0, 255, 0, 1, 2, 3, 4, 5, 6};
  // Three pixels of four bytes take the first 12 values: red, green and blue with alpha 255, 128
  // and 0.
  ASSERT_EQ(write_rgba_png(directory / "small.png", 3, 1, std::vector<uint8_t>(rgba.begin(), rgba.begin() + 12)), "");
  const PngContents png = read_png(directory / "small.png");
  EXPECT_EQ(png.width, 3u);
  EXPECT_EQ(png.height, 1u);
  EXPECT_EQ(png.colour_type, PNG_COLOR_TYPE_RGBA);
  ASSERT_EQ(png.rows.size(), 1u);
  // The blue pixel must keep its 255 although its alpha is 0, so colours are stored without being
  // multiplied by alpha.
  EXPECT_EQ(png.rows[0], std::vector<uint8_t>(rgba.begin(), rgba.begin() + 12));
  EXPECT_FALSE(read_indexed_png(directory / "small.png").has_value());
  EXPECT_FALSE(read_indexed_png(directory / "missing.png").has_value());
}

}  // namespace
