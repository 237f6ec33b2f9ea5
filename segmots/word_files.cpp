// Loads the word list and the segment maps from drive C, showing the progress in text rows 1-3.
#include "word_files.h"

#include <string_view>

#include "files.h"
#include "number_text.h"
#include "text.h"

namespace {

constexpr std::string_view drive_prefix = "c:\\";
constexpr int word_file_number = 1;
constexpr int map_file_number = 2;
constexpr int words_per_line = 16;
constexpr int word_pitch = 5;  // each word takes four columns and one separator
constexpr int word_length = 4;
// Whole lines fill the list exactly, so a line is either stored whole or ignored whole.
static_assert(word_list_size % words_per_line == 0);

// Rewrites a progress row: the counter's number text with a blank after it, then " / total".
void show_count(Screen& screen, int row, float counter, std::string_view total) {
  move_text_cursor(screen, row, 1);
  print_text(screen, number_text(counter) + " ", false);
  print_text(screen, std::string(" / ") + std::string(total), true);
}

// Stores the sixteen fixed-column words of one line, advancing the counter by one per column.
void store_line_words(Screen& screen, WordTables& tables, const std::string& line, float& counter) {
  for (int k = 0; k < words_per_line; ++k) {
    const size_t start = static_cast<size_t>(k * word_pitch);
    counter += 1;
    tables.words[static_cast<size_t>(counter) - 1] = start < line.size() ? line.substr(start, word_length) : "";
    show_count(screen, 2, counter, "3680");
  }
}

}  // namespace

void load_word_files(Machine& machine, WordTables& tables) {
  Screen& screen = machine.screen;
  FileTable& files = machine.files;

  open_lines(files, std::string(drive_prefix) + "segmots.txt", word_file_number);
  print_text(screen, "Chargement de la base de donn\x82" "es...", true);
  float counter = 0;
  // Reading stops once the list is full: lines beyond it are ignored unread, so that a huge file
  // costs no more time than a full one.
  while (counter < word_list_size && lines_at_end(files, word_file_number) == 0) {
    store_line_words(screen, tables, read_line(files, word_file_number), counter);
  }
  close_file(files);

  open_lines(files, std::string(drive_prefix) + "16segm.txt", map_file_number);
  counter = 0;
  while (counter < segment_map_count && lines_at_end(files, map_file_number) == 0) {
    counter += 1;
    tables.maps[static_cast<size_t>(counter) - 1] = read_line(files, map_file_number);
    show_count(screen, 3, counter, "26");
  }
  close_file(files);
}
