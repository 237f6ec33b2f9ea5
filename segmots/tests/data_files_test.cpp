// Tests of the data files built into drive C: the generated word list and the segment maps.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "simulated/simulated.h"
#include "word_files.h"

namespace {

const std::filesystem::path build_drive = ECRANS_BUILD_DRIVE_C;

std::string read_bytes(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

bool is_four_lower_case_letters(const std::string& word) {
  return word.size() == 4 && std::all_of(word.begin(), word.end(), [](char c) { return c >= 'a' && c <= 'z'; });
}

// The entries of the word file as written: 230 lines of sixteen words and single blanks, each line
// ended by CR LF.
std::vector<std::string> word_file_entries() {
  const std::string text = read_bytes(build_drive / "segmots.txt");
  std::vector<std::string> entries;
  size_t at = 0;
  int lines = 0;
  for (; at < text.size(); ++lines) {
    const size_t end = text.find("\r\n", at);
    EXPECT_NE(end, std::string::npos) << "line " << lines + 1 << " has no CR LF";
    if (end == std::string::npos) break;
    const std::string line = text.substr(at, end - at);
    EXPECT_EQ(line.size(), 79u) << "line " << lines + 1;
    for (size_t k = 0; k < 16 && 5 * k < line.size(); ++k) {
      entries.push_back(line.substr(5 * k, 4));
      if (k > 0) {
        EXPECT_EQ(line[5 * k - 1], ' ') << "line " << lines + 1;
      }
    }
    at = end + 2;
  }
  EXPECT_EQ(lines, 230);
  return entries;
}

// Every distinct folded word comes once, in alphabetical order, then repeats fill the list.
TEST(GeneratedWordList, HoldsEveryDistinctWordOnceThenRepeats) {
  const std::vector<std::string> entries = word_file_entries();
  ASSERT_EQ(entries.size(), 3680u);
  for (const std::string& entry : entries) ASSERT_TRUE(is_four_lower_case_letters(entry)) << '"' << entry << '"';

  const std::set<std::string> distinct(entries.begin(), entries.end());
  const auto leading = entries.begin() + static_cast<std::ptrdiff_t>(distinct.size());
  EXPECT_TRUE(std::equal(entries.begin(), leading, distinct.begin()));
  // The two French dictionaries give over two and a half thousand lower-case four-letter words once folded.
  EXPECT_GT(distinct.size(), 2500u);
  testing::Test::RecordProperty("distinct_words", static_cast<int>(distinct.size()));

  // Folded accents and ligatures; words the dictionaries write only with a capital (names, brands,
  // abbreviations) are left out.
  for (const char* word : {"mere", "pere", "ecru", "voeu", "noel"}) EXPECT_TRUE(distinct.count(word)) << word;
  for (const char* word : {"lyon", "oise", "cnrs", "adsl", "audi", "asus", "basf", "bcbg"})
    EXPECT_FALSE(distinct.count(word)) << word;

  // The repeats are distinct words spread over the whole alphabetical order.
  const std::vector<std::string> repeats(leading, entries.end());
  ASSERT_FALSE(repeats.empty());
  EXPECT_EQ(std::set<std::string>(repeats.begin(), repeats.end()).size(), repeats.size());
  EXPECT_TRUE(std::is_sorted(repeats.begin(), repeats.end()));
  EXPECT_EQ(repeats.front(), *distinct.begin());
  EXPECT_GT(repeats.back(), std::string("w"));
}

// The excluded words of the generator's data file: every one is a folded four-letter word, and none
// of them is in the generated list, though the dictionaries give several of them.
TEST(GeneratedWordList, HoldsNoExcludedWord) {
  std::ifstream in(ECRANS_EXCLUDED_WORDS);
  ASSERT_TRUE(in) << ECRANS_EXCLUDED_WORDS;
  std::vector<std::string> excluded;
  for (std::string line; std::getline(in, line);) {
    if (!line.empty() && line.front() != '#') excluded.push_back(line);
  }
  for (const char* word : {"nazi", "cocu", "keum", "pute"})
    EXPECT_NE(std::find(excluded.begin(), excluded.end(), word), excluded.end()) << word << " is not excluded";

  const std::vector<std::string> entries = word_file_entries();
  const std::set<std::string> distinct(entries.begin(), entries.end());
  for (const std::string& word : excluded) {
    EXPECT_TRUE(is_four_lower_case_letters(word)) << '"' << word << '"';
    EXPECT_FALSE(distinct.count(word)) << word;
  }
}

// Loading the built files as the program does fills every table entry; the map file has one line
// per letter, each lighting some segments and no two alike.
TEST(BuiltDataFiles, LoadIntoFullTables) {
  SimulatedPlatform platform({10, 0, 0, 0}, {11, 0, 0, 0}, {});
  Machine machine(platform, "segmots", build_drive);
  set_graphics_screen(machine.screen);
  WordTables tables;
  load_word_files(machine, tables);
  const std::string map_text = read_bytes(build_drive / "16segm.txt");
  for (const std::string& word : tables.words) ASSERT_TRUE(is_four_lower_case_letters(word)) << '"' << word << '"';

  EXPECT_EQ(std::count(map_text.begin(), map_text.end(), '\n'), 26);
  std::set<std::string> maps;
  for (int n = 0; n < segment_map_count; ++n) {
    const std::string& map = tables.maps[static_cast<size_t>(n)];
    const char letter = static_cast<char>('a' + n);
    EXPECT_EQ(map.size(), 16u) << letter;
    EXPECT_TRUE(std::all_of(map.begin(), map.end(), [](char c) { return c == '0' || c == '1'; })) << letter;
    EXPECT_NE(map.find('1'), std::string::npos) << letter << " lights no segment";
    EXPECT_TRUE(maps.insert(map).second) << letter << " looks like an earlier letter";
  }
}

}  // namespace
