// Tests of the screen saver window's pixels: placement, colour bytes, scaled, shrunk and changed rows.
#include <gtest/gtest.h>

#include <cstring>
#include <set>
#include <utility>
#include <vector>

#include "common/saver_pixels.h"

namespace {

// An image of the given size and pixel size whose rows are padded, so that a row written with the
// width instead of bytes_per_line lands visibly wrong.
struct TestImage {
  TestImage(int width, int height, int bytes_per_pixel)
      : bytes(static_cast<size_t>(width * bytes_per_pixel + 5) * height, 0xEE),
        image{bytes.data(), width, height, width * bytes_per_pixel + 5, bytes_per_pixel} {}
  std::vector<uint8_t> bytes;
  PixelImage image;
};

// Colour bytes that tell every index apart in every byte.
ColourBytes distinct_colours(int bytes_per_pixel) {
  std::array<unsigned long, 16> values{};
  for (unsigned long i = 0; i < values.size(); ++i) values[i] = 0x40302010UL + i * 0x01010101UL;
  return colour_bytes(values, bytes_per_pixel, true);
}

// The colour index that the image pixel holds, or -1 for bytes of no colour.
int index_at(const PixelImage& image, const ColourBytes& colours, int x, int y) {
  const uint8_t* pixel = image.data + static_cast<size_t>(y) * image.bytes_per_line + x * image.bytes_per_pixel;
  for (int i = 0; i < 16; ++i) {
    if (std::memcmp(pixel, colours[i].data(), image.bytes_per_pixel) == 0) return i;
  }
  return -1;
}

// A frame whose neighbouring pixels differ: a picture read at the wrong place shows it.
Frame pattern_frame() {
  Frame frame;
  for (int y = 0; y < frame_height; ++y) {
    for (int x = 0; x < frame_width; ++x) frame.at(x, y) = static_cast<uint8_t>((x * 7 + y * 3) % 16);
  }
  return frame;
}

TEST(PlacePicture, LargestScaleCentredOrShrunkToTheFrameShape) {
  struct Case {
    int width, height;
    Placement expected;
  };
  const Case cases[] = {
      {640, 480, {1, 0, 0, 0, 0}},
      {1279, 959, {1, 319, 239, 0, 0}},
      {1280, 1024, {2, 0, 32, 0, 0}},
      {1920, 1080, {2, 320, 60, 0, 0}},
      {160, 120, {1, 0, 0, 160, 120}},
      {300, 100, {1, 83, 0, 133, 99}},   // 100 rows hold 133.3 columns of the 4:3 frame
      {640, 479, {1, 1, 0, 638, 478}},   // one row short is a shrunk picture too
      {100, 300, {1, 0, 112, 100, 75}},
      {1, 1, {1, 0, 0, 1, 1}},
  };
  for (const Case& c : cases) {
    const Placement place = place_picture(c.width, c.height);
    EXPECT_EQ(place.scale, c.expected.scale) << c.width << "x" << c.height;
    EXPECT_EQ(place.x, c.expected.x) << c.width << "x" << c.height;
    EXPECT_EQ(place.y, c.expected.y) << c.width << "x" << c.height;
    EXPECT_EQ(place.shrunk_width, c.expected.shrunk_width) << c.width << "x" << c.height;
    EXPECT_EQ(place.shrunk_height, c.expected.shrunk_height) << c.width << "x" << c.height;
  }
}

// A chosen scale caps the picture's scale but never makes it larger than the window holds, nor
// unshrinks a preview.
TEST(PlacePicture, AChosenScaleIsTheLargestTheWindowHoldsAtMost) {
  struct Case {
    int width, height, limit, scale, x, y, shrunk_width;
  };
  const Case cases[] = {
      {1920, 1080, 1, 1, 640, 300, 0}, {1920, 1080, 2, 2, 320, 60, 0}, {1920, 1080, 9, 2, 320, 60, 0},
      {1280, 1024, 0, 1, 320, 272, 0},  // below 1 counts as 1
      {200, 150, 3, 1, 0, 0, 200},      // a preview stays shrunk
  };
  for (const Case& c : cases) {
    const Placement place = place_picture(c.width, c.height, std::nullopt, c.limit);
    EXPECT_EQ((std::array{place.scale, place.x, place.y, place.shrunk_width}), (std::array{c.scale, c.x, c.y, c.shrunk_width}))
        << c.width << "x" << c.height << " at most " << c.limit;
  }
}

TEST(PixelFormat, ChannelsToTheNearestLevelOfEachMaskAndBytesInTheImageOrder) {
  EXPECT_EQ(true_colour_pixel(255, 85, 85, 0xFF0000, 0xFF00, 0xFF), 0xFF5555UL);
  EXPECT_EQ(true_colour_pixel(170, 0, 255, 0xFF, 0xFF00, 0xFF0000), 0xFF00AAUL);
  // 5-6-5: 85 of 255 is 10.4 of 31 and 21 of 63.
  EXPECT_EQ(true_colour_pixel(255, 85, 85, 0xF800, 0x07E0, 0x001F), (31UL << 11) | (21UL << 5) | 10UL);

  std::array<unsigned long, 16> values{};
  values[3] = 0x00AABBCC;
  struct Case {
    int bytes_per_pixel;
    bool lowest_first;
    std::array<uint8_t, 4> expected;
  };
  const Case cases[] = {{4, true, {0xCC, 0xBB, 0xAA, 0x00}}, {4, false, {0x00, 0xAA, 0xBB, 0xCC}},
                        {3, true, {0xCC, 0xBB, 0xAA, 0}},    {3, false, {0xAA, 0xBB, 0xCC, 0}},
                        {2, false, {0xBB, 0xCC, 0, 0}},      {1, true, {0xCC, 0, 0, 0}}};
  for (const Case& c : cases) {
    EXPECT_EQ(colour_bytes(values, c.bytes_per_pixel, c.lowest_first)[3], c.expected)
        << c.bytes_per_pixel << " bytes, lowest first " << c.lowest_first;
  }
}

// The whole picture: every frame pixel a square of scale x scale image pixels at the centred place,
// black around it, in every pixel size.
TEST(ConvertChanges, EverythingScaledAndCentredOnBlack) {
  struct Case {
    int width, height, bytes_per_pixel;
  };
  const Case cases[] = {{642, 483, 1}, {1290, 970, 3}, {1925, 1441, 4}, {1300, 980, 2}};
  const Frame frame = pattern_frame();
  for (const Case& c : cases) {
    TestImage test(c.width, c.height, c.bytes_per_pixel);
    const ColourBytes colours = distinct_colours(c.bytes_per_pixel);
    const Placement place = place_picture(c.width, c.height);
    Frame shown;
    const std::vector<Box> boxes = convert_changes(frame, shown, test.image, place, colours, true);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].x, 0);
    EXPECT_EQ(boxes[0].y, 0);
    EXPECT_EQ(boxes[0].width, c.width);
    EXPECT_EQ(boxes[0].height, c.height);
    EXPECT_EQ(shown.pixels, frame.pixels);
    int wrong = 0;
    for (int y = 0; y < c.height; ++y) {
      for (int x = 0; x < c.width; ++x) {
        const int fx = (x - place.x) / place.scale, fy = (y - place.y) / place.scale;
        const bool inside = x >= place.x && y >= place.y && fx < frame_width && fy < frame_height;
        wrong += index_at(test.image, colours, x, y) != (inside ? frame.at(fx, fy) : 0);
      }
    }
    EXPECT_EQ(wrong, 0) << c.width << "x" << c.height << " at " << c.bytes_per_pixel << " bytes";
  }
}

// After the whole picture, only what changed is written: one box per band of 16 rows around its
// changed pixels, nothing outside the boxes, and nothing at all for an unchanged frame.
TEST(ConvertChanges, OnlyChangedRowsInOneBoxPerBand) {
  TestImage test(1300, 980, 4);
  const ColourBytes colours = distinct_colours(4);
  const Placement place = place_picture(1300, 980);  // scale 2 at (10, 10)
  Frame frame = pattern_frame(), shown;
  convert_changes(frame, shown, test.image, place, colours, true);
  EXPECT_TRUE(convert_changes(frame, shown, test.image, place, colours, false).empty());

  std::fill(test.bytes.begin(), test.bytes.end(), 0xEE);
  frame.at(5, 20) ^= 1;
  frame.at(600, 21) ^= 1;
  frame.at(300, 300) ^= 1;
  frame.at(301, 303) ^= 1;
  const std::vector<Box> boxes = convert_changes(frame, shown, test.image, place, colours, false);
  ASSERT_EQ(boxes.size(), 2u);
  EXPECT_EQ((std::array{boxes[0].x, boxes[0].y, boxes[0].width, boxes[0].height}), (std::array{20, 50, 1192, 4}));
  EXPECT_EQ((std::array{boxes[1].x, boxes[1].y, boxes[1].width, boxes[1].height}), (std::array{610, 610, 4, 8}));
  EXPECT_EQ(shown.pixels, frame.pixels);
  for (const auto& [fx, fy] : {std::pair{5, 20}, {600, 21}, {300, 300}, {301, 303}}) {
    for (int dy = 0; dy < 2; ++dy) {
      for (int dx = 0; dx < 2; ++dx) {
        EXPECT_EQ(index_at(test.image, colours, 10 + 2 * fx + dx, 10 + 2 * fy + dy), frame.at(fx, fy)) << fx << "," << fy;
      }
    }
  }
  int written_outside = 0;
  for (int y = 0; y < 980; ++y) {
    for (int x = 0; x < 1300; ++x) {
      bool in_box = false;
      for (const Box& box : boxes) in_box |= x >= box.x && x < box.x + box.width && y >= box.y && y < box.y + box.height;
      const uint8_t* pixel = test.image.data + static_cast<size_t>(y) * test.image.bytes_per_line + x * 4;
      written_outside += !in_box && std::memcmp(pixel, "\xEE\xEE\xEE\xEE", 4) != 0;
    }
  }
  EXPECT_EQ(written_outside, 0);
}

// In a window smaller than the frame, the picture keeps rows and columns spread evenly (row y of the
// picture is frame row y * 480 / height), black beside it; any change sends the picture again.
TEST(ConvertChanges, ShrunkPictureKeepsEvenlySpreadRowsAndColumns) {
  struct Case {
    int width, height;
  };
  const Frame frame = pattern_frame();
  for (const Case& c : {Case{160, 120}, Case{300, 100}, Case{200, 150}}) {
    TestImage test(c.width, c.height, 3);
    const ColourBytes colours = distinct_colours(3);
    const Placement place = place_picture(c.width, c.height);
    Frame shown;
    ASSERT_EQ(convert_changes(frame, shown, test.image, place, colours, true).size(), 1u);
    int wrong = 0;
    for (int y = 0; y < c.height; ++y) {
      for (int x = 0; x < c.width; ++x) {
        const int px = x - place.x, py = y - place.y;
        const bool inside = px >= 0 && py >= 0 && px < place.shrunk_width && py < place.shrunk_height;
        const int expected = inside ? frame.at(px * frame_width / place.shrunk_width, py * frame_height / place.shrunk_height) : 0;
        wrong += index_at(test.image, colours, x, y) != expected;
      }
    }
    EXPECT_EQ(wrong, 0) << c.width << "x" << c.height;
    EXPECT_TRUE(convert_changes(frame, shown, test.image, place, colours, false).empty());
    Frame changed = frame;
    changed.at(1, 1) ^= 1;  // a column and row that the picture drops
    const std::vector<Box> boxes = convert_changes(changed, shown, test.image, place, colours, false);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ((std::array{boxes[0].x, boxes[0].y, boxes[0].width, boxes[0].height}),
              (std::array{place.x, place.y, place.shrunk_width, place.shrunk_height}));
  }
}

// At every step of the drift the whole picture is written pixel for pixel at its drifted corner, in
// the room the window leaves, black around it; over the walk the corner takes every place of the room.
TEST(ConvertChanges, DriftedPictureExactAtItsCornerOnBlack) {
  const Frame frame = pattern_frame();
  TestImage test(1300, 980, 4);  // scale 2 with 20 x 20 pixels of room
  const ColourBytes colours = distinct_colours(4);
  std::set<std::pair<int, int>> corners;
  for (int64_t step = 0; step < 70; ++step) {  // a whole period: out along the sweep and back
    const Placement place = place_picture(1300, 980, step);
    ASSERT_EQ(place.scale, 2);
    ASSERT_TRUE(place.x >= 0 && place.x <= 20 && place.y >= 0 && place.y <= 20) << place.x << "," << place.y;
    corners.insert({place.x, place.y});
    Frame shown;
    convert_changes(frame, shown, test.image, place, colours, true);
    int wrong = 0;
    for (int y = 0; y < 980; ++y) {
      for (int x = 0; x < 1300; ++x) {
        const int fx = (x - place.x) / 2, fy = (y - place.y) / 2;
        const bool inside = x >= place.x && y >= place.y && fx < frame_width && fy < frame_height;
        wrong += index_at(test.image, colours, x, y) != (inside ? frame.at(fx, fy) : 0);
      }
    }
    EXPECT_EQ(wrong, 0) << "step " << step;
  }
  EXPECT_EQ(corners.size(), 36u);  // 6 x 6 places: 0, 4, ..., 20 each way
}

}  // namespace
