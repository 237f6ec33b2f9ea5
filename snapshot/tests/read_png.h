// Test helper: reads a PNG file with libpng as it is stored, without any transformation.
#pragma once

#include <png.h>

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <vector>

#include "frame.h"

// What a PNG file holds: its header fields, its palette and its rows of stored bytes.
struct PngContents {
  png_uint_32 width = 0, height = 0;
  int bit_depth = 0, colour_type = 0;
  std::vector<png_color> palette;
  std::vector<std::vector<uint8_t>> rows;
};

// The stored bytes of a 640 x 480 PNG as a frame of colour indices; rows or bytes beyond it are left out.
inline std::unique_ptr<Frame> frame_of(const PngContents& png) {
  auto frame = std::make_unique<Frame>();
  for (size_t y = 0; y < png.rows.size() && y < frame_height; ++y) {
    for (size_t x = 0; x < png.rows[y].size() && x < frame_width; ++x) {
      frame->at(static_cast<int>(x), static_cast<int>(y)) = png.rows[y][x];
    }
  }
  return frame;
}

inline PngContents read_png(const std::filesystem::path& path) {
  PngContents contents;
  std::FILE* file = std::fopen(path.c_str(), "rb");
  if (file == nullptr) return contents;
  png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png_create_info_struct(png);
  if (setjmp(png_jmpbuf(png)) == 0) {
    png_init_io(png, file);
    png_read_info(png, info);
    png_get_IHDR(png, info, &contents.width, &contents.height, &contents.bit_depth, &contents.colour_type, nullptr,
                 nullptr, nullptr);
    png_colorp colours = nullptr;
    int count = 0;
    if (png_get_PLTE(png, info, &colours, &count) != 0) contents.palette.assign(colours, colours + count);
    contents.rows.assign(contents.height, std::vector<uint8_t>(png_get_rowbytes(png, info)));
    for (auto& row : contents.rows) png_read_row(png, row.data(), nullptr);
    png_read_end(png, nullptr);
  }
  png_destroy_read_struct(&png, &info, nullptr);
  std::fclose(file);
  return contents;
}
