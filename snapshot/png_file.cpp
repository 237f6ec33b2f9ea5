// The PNG reader and writers, on libpng.
#include "png_file.h"

#include <png.h>

#include <cstdio>

namespace {

// Writes a width x height PNG of 8-bit channels whose row y is row(y), with the palette for an indexed
// one; false when the file cannot be written.
template <typename Row>
bool write_png(const std::filesystem::path& path, int width, int height, int colour_type,
               const std::vector<png_color>& colours, Row row) {
  std::FILE* const file = std::fopen(path.c_str(), "wb");
  if (file == nullptr) return false;
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png == nullptr ? nullptr : png_create_info_struct(png);
  // libpng reports its errors by a long jump back here; nothing between owns resources but these.
  if (info == nullptr || setjmp(png_jmpbuf(png)) != 0) {
    png_destroy_write_struct(&png, &info);
    std::fclose(file);
    return false;
  }
  png_init_io(png, file);
  png_set_IHDR(png, info, width, height, 8, colour_type, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
               PNG_FILTER_TYPE_DEFAULT);
  if (!colours.empty()) png_set_PLTE(png, info, colours.data(), static_cast<int>(colours.size()));
  png_write_info(png, info);
  for (int y = 0; y < height; ++y) png_write_row(png, row(y));
  png_write_end(png, info);
  png_destroy_write_struct(&png, &info);
  return std::fclose(file) == 0;
}

}  // namespace

bool write_indexed_png(const std::filesystem::path& path, const Frame& frame) {
  std::vector<png_color> colours(palette.size());
  for (size_t i = 0; i < colours.size(); ++i) {
    colours[i] = {channel_8bit(palette[i].red), channel_8bit(palette[i].green), channel_8bit(palette[i].blue)};
  }
  return write_png(path, frame_width, frame_height, PNG_COLOR_TYPE_PALETTE, colours,
                   [&](int y) { return &frame.pixels[y * frame_width]; });
}

std::optional<Frame> read_indexed_png(const std::filesystem::path& path) {
  std::FILE* const file = std::fopen(path.c_str(), "rb");
  if (file == nullptr) return std::nullopt;
  png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png == nullptr ? nullptr : png_create_info_struct(png);
  std::optional<Frame> frame;
  // libpng reports its errors by a long jump back here; nothing between owns resources but these.
  if (info != nullptr && setjmp(png_jmpbuf(png)) == 0) {
    png_init_io(png, file);
    png_read_info(png, info);
    if (png_get_image_width(png, info) == frame_width && png_get_image_height(png, info) == frame_height &&
        png_get_bit_depth(png, info) == 8 && png_get_color_type(png, info) == PNG_COLOR_TYPE_PALETTE) {
      Frame pixels;
      for (int y = 0; y < frame_height; ++y) png_read_row(png, &pixels.pixels[y * frame_width], nullptr);
      frame = pixels;
    }
  }
  png_destroy_read_struct(&png, &info, nullptr);
  std::fclose(file);
  return frame;
}

bool write_rgba_png(const std::filesystem::path& path, int width, int height, const std::vector<uint8_t>& rgba) {
  return write_png(path, width, height, PNG_COLOR_TYPE_RGBA, {},
                   [&](int y) { return &rgba[static_cast<size_t>(y) * width * 4]; });
}
