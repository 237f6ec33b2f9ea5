// Writing a frame as an 8-bit indexed PNG with the 16-colour palette.
#pragma once

#include <filesystem>

#include "frame.h"

// Writes the 640x480 frame as an 8-bit palette PNG whose pixel values are the colour indices and
// whose 16 palette entries are the screen's colours; false when the file cannot be written.
bool write_indexed_png(const std::filesystem::path& path, const Frame& frame);
