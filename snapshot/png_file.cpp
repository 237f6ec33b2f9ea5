// The indexed PNG writer, on libpng.
#include "png_file.h"

#include <png.h>

#include <array>
#include <cstdio>

bool write_indexed_png(const std::filesystem::path& path, const Frame& frame) {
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
  png_set_IHDR(png, info, frame_width, frame_height, 8, PNG_COLOR_TYPE_PALETTE, PNG_INTERLACE_NONE,
               PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  std::array<png_color, 16> colours;
  for (size_t i = 0; i < colours.size(); ++i) {
    colours[i] = {channel_8bit(palette[i].red), channel_8bit(palette[i].green), channel_8bit(palette[i].blue)};
  }
  png_set_PLTE(png, info, colours.data(), static_cast<int>(colours.size()));
  png_write_info(png, info);
  for (int y = 0; y < frame_height; ++y) png_write_row(png, &frame.pixels[y * frame_width]);
  png_write_end(png, info);
  png_destroy_write_struct(&png, &info);
  return std::fclose(file) == 0;
}
