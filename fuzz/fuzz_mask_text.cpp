// Fuzz target: draw_mask_text on an arbitrary column-mask font file and an arbitrary text.
//
// Input: byte 0 is the text's length (at most max_text_length bytes are used), bytes 1-4 are x and y
// as signed 16-bit little-endian values, then come the text and, in the rest, the font file. An empty
// rest leaves no font file at all, so that open_font creates it. The only failure allowed is
// "Bad record number" (a non-empty glyph range starting at record 0 or below). Time is bounded by the
// 16-bit record numbers: a glyph reads at most 2 + 32767 + band_count records, each drawn as one
// 16-pixel line, so a text of max_text_length characters stays well under a second.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string_view>

#include "allowed_failure.h"
#include "mask_text.h"
#include "scratch_drive.h"
#include "simulated/simulated.h"

namespace {

constexpr size_t max_text_length = 8;
constexpr size_t header_size = 5;

int16_t int16_at(const uint8_t* bytes) {
  return static_cast<int16_t>(static_cast<uint16_t>(bytes[0] | (bytes[1] << 8)));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < header_size) return 0;
  const size_t text_length = std::min<size_t>({data[0], max_text_length, size - header_size});
  const int16_t x = int16_at(data + 1), y = int16_at(data + 3);
  const std::string_view text(reinterpret_cast<const char*>(data + header_size), text_length);
  const uint8_t* font = data + header_size + text_length;
  const size_t font_size = size - header_size - text_length;

  if (font_size == 0) {
    std::filesystem::remove(scratch_drive() / "arial.vlf");
  } else {
    write_scratch_file("arial.vlf", font, font_size);
  }
  SimulatedPlatform platform({12, 0, 0, 0}, {12, 0, 1, 0}, {});
  const auto machine = std::make_unique<Machine>(platform, "heurmots", scratch_drive());
  set_graphics_screen(machine->screen);
  open_font(*machine, "c:\\arial.vlf", 1);
  try {
    draw_mask_text(*machine, text, x, y, colour::white, 1);
  } catch (const Failure& failure) {
    expect_allowed(failure, {"Bad record number"});
  }
  return 0;
}
