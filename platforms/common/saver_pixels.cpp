// The frame as the pixels of a window's image: placement, colour bytes, scaled and shrunk rows, changed spans.
#include "saver_pixels.h"

#include <algorithm>
#include <cstring>

#include "drift_place.h"

namespace {

constexpr int band_rows = 16;  // the frame rows of one band of a present

// Scales an 8-bit channel to the width of its mask, rounded to nearest. With mask 0xF800 the shift
// is 11 and the largest value 31, so channel 128 gives (128 * 31 + 127) / 255 = 16, placed as
// 0x8000. The mask's bits must be contiguous.
unsigned long channel_pixel(uint8_t channel, unsigned long mask) {
  // Without this return the search for the lowest set bit would never find one.
  if (mask == 0) return 0;
  int shift = 0;
  while (((mask >> shift) & 1) == 0) ++shift;
  const unsigned long largest = mask >> shift;
  return ((channel * largest + 127) / 255) << shift;
}

// The offset is computed in size_t, so a large image can't overflow int. Rows are stepped by
// bytes_per_line, which may be more than the pixels of a row take.
uint8_t* image_at(const PixelImage& image, int x, int y) {
  return image.data + static_cast<size_t>(y) * image.bytes_per_line + static_cast<size_t>(x) * image.bytes_per_pixel;
}

// Fills `width` pixels of each of `height` rows from (x, y) with colour 0: the first row pixel by
// pixel, in stores of the pixel's own width, the others as copies of it.
template <int Bytes>
void fill_box_black(const PixelImage& image, int x, int y, int width, int height, const ColourBytes& colours) {
  // A picture that touches an edge of the image leaves a strip of no width or height there, which
  // ends here.
  if (width <= 0 || height <= 0) return;
  const std::array<uint8_t, 4> black = colours[0];
  uint8_t* const first = image_at(image, x, y);
  for (int column = 0; column < width; ++column) std::memcpy(first + column * Bytes, black.data(), Bytes);
  const size_t row_bytes = static_cast<size_t>(width) * Bytes;
  for (int row = 1; row < height; ++row) std::memcpy(image_at(image, x, y + row), first, row_bytes);
}

// The image around the picture black: the rows above and below it whole, its own rows left and right.
template <int Bytes>
void fill_border_of(const PixelImage& image, const Placement& place, const ColourBytes& colours) {
  const bool shrunk = place.shrunk_width != 0;
  const int width = shrunk ? place.shrunk_width : frame_width * place.scale;
  const int height = shrunk ? place.shrunk_height : frame_height * place.scale;
  // The strips above and below take the full width and the side strips only the picture's rows, so
  // the four never overlap and the picture's own pixels are left alone.
  fill_box_black<Bytes>(image, 0, 0, image.width, place.y, colours);
  fill_box_black<Bytes>(image, 0, place.y + height, image.width, image.height - place.y - height, colours);
  fill_box_black<Bytes>(image, 0, place.y, place.x, height, colours);
  fill_box_black<Bytes>(image, place.x + width, place.y, image.width - place.x - width, height, colours);
}

// Turns the pixel size known at run time into a template argument, so that the copies for each
// pixel have a fixed size.
void fill_border(const PixelImage& image, const Placement& place, const ColourBytes& colours) {
  switch (image.bytes_per_pixel) {
    case 4: fill_border_of<4>(image, place, colours); break;
    case 3: fill_border_of<3>(image, place, colours); break;
    case 2: fill_border_of<2>(image, place, colours); break;
    default: fill_border_of<1>(image, place, colours); break;
  }
}

// Of every frame row and column, keeps those that fall on a window pixel, evenly spread.
void convert_shrunk(const Frame& frame, const PixelImage& image, const Placement& place, const ColourBytes& colours) {
  for (int y = 0; y < place.shrunk_height; ++y) {
    // Scaling the index by the ratio of the sizes picks the source row: at half size, row 1 reads
    // frame row 2. The result stays below frame_height because y is below shrunk_height.
    const uint8_t* in = &frame.pixels[static_cast<size_t>(y * frame_height / place.shrunk_height) * frame_width];
    uint8_t* out = image_at(image, place.x, place.y + y);
    for (int x = 0; x < place.shrunk_width; ++x, out += image.bytes_per_pixel) {
      // The mask keeps the index within the 16 colours whatever the frame holds.
      std::memcpy(out, colours[in[x * frame_width / place.shrunk_width] & 15].data(), image.bytes_per_pixel);
    }
  }
}

// Writes frame pixels first..last of row y, each a square of scale x scale image pixels.
void convert_row(const Frame& frame, int first, int last, int y, const PixelImage& image, const Placement& place,
                 const ColourBytes& colours) {
  uint8_t* const start = image_at(image, place.x + first * place.scale, place.y + y * place.scale);
  const uint8_t* in = &frame.pixels[y * frame_width + first];
  const int count = last - first + 1;
  write_scaled_row(in, count, place.scale, image.bytes_per_pixel, colours, start,
                   static_cast<size_t>(image.bytes_per_line));
}

}  // namespace

Placement place_picture(int width, int height, std::optional<int64_t> drift_step, std::optional<int> scale_limit) {
  Placement place;
  int picture_width = 0, picture_height = 0;
  if (width < frame_width || height < frame_height) {
    // The tighter direction sets the width. A 300 x 100 window gives min(300, 100 * 640 / 480) =
    // 133, and from that a height of 133 * 480 / 640 = 99. The lower bound of 1 covers a window of
    // no size.
    place.shrunk_width = picture_width = std::max(1, std::min(width, height * frame_width / frame_height));
    place.shrunk_height = picture_height =
        std::clamp(place.shrunk_width * frame_height / frame_width, 1, std::max(height, 1));
  } else {
    place.scale = std::min(width / frame_width, height / frame_height);
    // The window holds at least one whole frame here, so the scale is at least 1 and the clamp's
    // bounds are in order. A limit below 1 counts as 1.
    if (scale_limit) place.scale = std::clamp(*scale_limit, 1, place.scale);
    picture_width = frame_width * place.scale, picture_height = frame_height * place.scale;
  }
  const DriftOffset corner = picture_corner(drift_step, width, height, picture_width, picture_height);
  place.x = corner.x;
  place.y = corner.y;
  return place;
}

unsigned long true_colour_pixel(uint8_t red, uint8_t green, uint8_t blue, unsigned long red_mask,
                                unsigned long green_mask, unsigned long blue_mask) {
  return channel_pixel(red, red_mask) | channel_pixel(green, green_mask) | channel_pixel(blue, blue_mask);
}

ColourBytes colour_bytes(const std::array<unsigned long, 16>& pixel_values, int bytes_per_pixel, bool lowest_first) {
  ColourBytes bytes{};
  for (size_t i = 0; i < pixel_values.size(); ++i) {
    for (int b = 0; b < bytes_per_pixel; ++b) {
      // For the value 0x112233 in 3 bytes, lowest first stores 33 22 11 and highest first 11 22
      // 33. Bytes past bytes_per_pixel stay 0.
      const int shift = 8 * (lowest_first ? b : bytes_per_pixel - 1 - b);
      bytes[i][b] = static_cast<uint8_t>(pixel_values[i] >> shift);
    }
  }
  return bytes;
}

std::vector<Box> convert_changes(const Frame& frame, Frame& shown, const PixelImage& image, const Placement& place,
                                 const ColourBytes& colours, bool everything) {
  // The border is painted only on a full write. Later calls rely on it still being there, so a new
  // image or a changed placement needs `everything` again.
  if (everything) fill_border(image, place, colours);
  const std::vector<Box> whole{{0, 0, image.width, image.height}};
  if (place.shrunk_width != 0) {
    // This comparison must come before the copy into `shown`, or no change would ever be found.
    if (!everything && frame.pixels == shown.pixels) return {};
    shown = frame;
    convert_shrunk(frame, image, place, colours);
    return everything ? whole : std::vector<Box>{{place.x, place.y, place.shrunk_width, place.shrunk_height}};
  }
  std::vector<Box> boxes;
  for (int band = 0; band < frame_height; band += band_rows) {
    // Start values that the first changed row replaces: left is beyond the last column and right
    // before the first, while a top of -1 marks a band without changes.
    int left = frame_width, right = -1, top = -1, bottom = -1;
    // There is no check against the frame's end, so frame_height must be a multiple of band_rows,
    // as 480 = 30 * 16 is.
    for (int y = band; y < band + band_rows; ++y) {
      int first = 0, last = frame_width - 1;
      // On a full write the comparison is skipped and the span stays the whole row.
      if (!everything && !changed_span(frame, shown, y, first, last)) continue;
      std::memcpy(&shown.pixels[y * frame_width + first], &frame.pixels[y * frame_width + first], last - first + 1);
      convert_row(frame, first, last, y, image, place, colours);
      left = std::min(left, first), right = std::max(right, last);
      if (top < 0) top = y;
      bottom = y;
    }
    if (top < 0) continue;
    // At scale 2 with the picture at (320, 60), columns 10 to 19 of rows 3 and 4 give the box
    // (340, 66), 20 x 4. It may also take in unchanged pixels, which the image already holds from
    // earlier calls.
    boxes.push_back({place.x + left * place.scale, place.y + top * place.scale, (right - left + 1) * place.scale,
                     (bottom - top + 1) * place.scale});
  }
  return everything ? whole : boxes;
}
