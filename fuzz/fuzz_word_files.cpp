// Fuzz target: load_word_files on arbitrary word and map files, then draw_letter on the loaded words.
//
// Input: bytes 0-1 and 2-3 are the lengths (little-endian, cut to what is there) of the word file
// "segmots.txt" and the map file "16segm.txt" that follow them; each further pair of bytes picks a
// word-list entry (its value modulo 3680), drawn as segmots draws a word: clear_screen, then its
// characters 1-4 at the four letter origins. Loading must not fail (both files exist); a letter may
// fail only with "Illegal function call", and exactly when it is empty (a word shorter than four
// characters). Every loaded word has at most four characters, and no entry holds a line end or a
// zero byte. At most max_words words are drawn; each letter is 16 segments of fixed shape at most,
// and loading reads at most one line per byte, so the time of an input is bounded by its size.
#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "allowed_failure.h"
#include "letter.h"
#include "scratch_drive.h"
#include "simulated/simulated.h"
#include "word_files.h"

namespace {

constexpr size_t max_words = 4;
constexpr std::array<float, 4> letter_x{75, 205, 335, 465};
constexpr float letter_y = 160;

size_t length_at(const uint8_t* bytes) { return static_cast<size_t>(bytes[0] | (bytes[1] << 8)); }

void draw_word(Screen& screen, const WordTables& tables, const std::string& word) {
  clear_screen(screen);
  for (size_t k = 0; k < letter_x.size(); ++k) {
    const std::string_view letter = k < word.size() ? std::string_view(word).substr(k, 1) : std::string_view();
    try {
      draw_letter(screen, tables, letter_x[k], letter_y, letter);
      expect(!letter.empty());
    } catch (const Failure& failure) {
      expect_allowed(failure, {"Illegal function call"});
      expect(letter.empty());
    }
  }
}

// An entry as read_line and the fixed word columns can give it: no carriage return, no zero byte.
bool clean_entry(const std::string& entry) {
  return entry.find_first_of(std::string_view("\r\0", 2)) == std::string::npos;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 4) return 0;
  const size_t word_size = std::min(length_at(data), size - 4);
  const size_t map_size = std::min(length_at(data + 2), size - 4 - word_size);
  const uint8_t* words = data + 4;
  const uint8_t* maps = words + word_size;
  write_scratch_file("segmots.txt", words, word_size);
  write_scratch_file("16segm.txt", maps, map_size);

  SimulatedPlatform platform({12, 0, 0, 0}, {12, 0, 1, 0}, {});
  const auto machine = std::make_unique<Machine>(platform, "segmots", scratch_drive());
  const auto tables = std::make_unique<WordTables>();
  set_graphics_screen(machine->screen);
  load_word_files(*machine, *tables);
  for (const std::string& word : tables->words) expect(word.size() <= 4 && clean_entry(word));
  for (const std::string& map : tables->maps) expect(clean_entry(map));

  const uint8_t* picks = maps + map_size;
  const size_t pick_count = std::min((size - 4 - word_size - map_size) / 2, max_words);
  for (size_t i = 0; i < pick_count; ++i) {
    const size_t entry = length_at(picks + 2 * i) % word_list_size;
    draw_word(machine->screen, *tables, tables->words[entry]);
  }
  return 0;
}
