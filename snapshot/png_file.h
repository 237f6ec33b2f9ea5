// Writing a frame as an 8-bit indexed PNG with the 16-colour palette, reading it back, and RGBA pictures.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "frame.h"

// Writes the 640x480 frame as an 8-bit palette PNG whose pixel values are the colour indices and
// whose 16 palette entries are the screen's colours, whole or not at all: a new file beside the target,
// flushed to the disk, renamed over it (a symbolic link's target is replaced, the link kept; only a
// regular file is replaced). Returns empty when written, else the reason in a few lower-case words
// ("no space left on device", "not a regular file"); the old file is then untouched.
std::string write_indexed_png(const std::filesystem::path& path, const Frame& frame);

// The frame a 640x480 8-bit indexed PNG holds, its pixel values taken as colour indices; nothing when
// the file cannot be read, is no regular file, or has another size or form.
std::optional<Frame> read_indexed_png(const std::filesystem::path& path);

// Writes a picture of width x height red, green, blue and alpha bytes as a PNG, as write_indexed_png
// does: empty when written, else the reason.
std::string write_rgba_png(const std::filesystem::path& path, int width, int height, const std::vector<uint8_t>& rgba);
