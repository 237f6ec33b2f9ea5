// The word list and segment-map files of segmots, and the tables they fill.
#pragma once

#include <array>
#include <string>

#include "machine.h"

constexpr int word_list_size = 3680;
constexpr int segment_map_count = 26;

// The two tables, filled once at start-up; entry n of each is element n - 1.
struct WordTables {
  std::array<std::string, word_list_size> words;
  std::array<std::string, segment_map_count> maps;
};

// Reads "c:\segmots.txt" and "c:\16segm.txt" into the tables, printing progress in text rows 1-3;
// lines beyond the tables are ignored without being read. Failures are those of open_lines and read_line.
void load_word_files(Machine& machine, WordTables& tables);
