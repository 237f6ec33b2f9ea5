// Tests of scaling the frame down into an icon.
#include <gtest/gtest.h>

#include <memory>

#include "icon_picture.h"

namespace {

// The red, green, blue and alpha bytes of icon pixel (x, y).
std::array<int, 4> pixel(const std::vector<uint8_t>& icon, int size, int x, int y) {
  const uint8_t* p = &icon[(static_cast<size_t>(y) * size + x) * 4];
  return {p[0], p[1], p[2], p[3]};
}

TEST(ScaleToIcon, ThePictureSpansTheWidthBetweenTransparentRows) {
  // Left half white, right half light blue: at 8 x 8 the picture is 8 x 6, rows 1-6.
  auto frame = std::make_unique<Frame>();
  for (int y = 0; y < frame_height; ++y) {
    for (int x = 0; x < frame_width; ++x) frame->at(x, y) = x < 320 ? colour::white : colour::light_blue;
  }
  const std::vector<uint8_t> icon = scale_to_icon(*frame, 8);
  ASSERT_EQ(icon.size(), 8u * 8 * 4);
  for (int x = 0; x < 8; ++x) {
    EXPECT_EQ(pixel(icon, 8, x, 0)[3], 0) << "row 0 is transparent";
    EXPECT_EQ(pixel(icon, 8, x, 7)[3], 0) << "row 7 is transparent";
    for (int y = 1; y <= 6; ++y) {
      const std::array<int, 4> expected = x < 4 ? std::array<int, 4>{255, 255, 255, 255} : std::array<int, 4>{85, 85, 255, 255};
      EXPECT_EQ(pixel(icon, 8, x, y), expected) << "at " << x << ", " << y;
    }
  }
}

TEST(ScaleToIcon, EachPixelAveragesTheAreaItCoversInLinearLight) {
  // A white frame with black columns 0-159 and black rows 0-159: at 4 x 4 (picture rows 0-2, each
  // pixel 160 x 160 frame pixels) column 0 and row 0 are black. At 3 x 3 (picture rows 0-1, each
  // pixel 213.3 x 240 frame pixels) pixel (1, 0) is white in its rows 160-239: a third of the light,
  // sRGB 156 (not 85, the plain average of the bytes).
  auto frame = std::make_unique<Frame>();
  for (int y = 0; y < frame_height; ++y) {
    for (int x = 0; x < frame_width; ++x) frame->at(x, y) = x < 160 || y < 160 ? colour::black : colour::white;
  }
  const std::vector<uint8_t> four = scale_to_icon(*frame, 4);
  EXPECT_EQ(pixel(four, 4, 0, 1), (std::array<int, 4>{0, 0, 0, 255}));
  EXPECT_EQ(pixel(four, 4, 1, 0), (std::array<int, 4>{0, 0, 0, 255}));
  EXPECT_EQ(pixel(four, 4, 1, 1), (std::array<int, 4>{255, 255, 255, 255}));
  EXPECT_EQ(pixel(four, 4, 3, 2), (std::array<int, 4>{255, 255, 255, 255}));
  EXPECT_EQ(pixel(four, 4, 0, 3)[3], 0);

  const std::vector<uint8_t> three = scale_to_icon(*frame, 3);
  EXPECT_EQ(pixel(three, 3, 1, 0), (std::array<int, 4>{156, 156, 156, 255}));
  EXPECT_EQ(pixel(three, 3, 1, 1), (std::array<int, 4>{255, 255, 255, 255}));
  EXPECT_EQ(pixel(three, 3, 0, 2)[3], 0);
}

}  // namespace
