// Tests of loading the word list and segment maps: fixed word columns, counts, progress text, failures.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "scratch_drive.h"
#include "platforms/simulated.h"
#include "runners.h"
#include "text.h"
#include "word_files.h"

namespace {

const std::string loading_message = "Chargement de la base de donn\x82" "es...";

// The letters of entry number n + 1 of a fixture list: n written in base 26 with a-z, four digits.
std::string fixture_word(int n) {
  std::string word(4, 'a');
  for (int i = 3; i >= 0; --i, n /= 26) word[static_cast<size_t>(i)] = static_cast<char>('a' + n % 26);
  return word;
}

// The fixture words of entry indices first ... first + count - 1.
std::vector<std::string> fixture_words(int first, int count) {
  std::vector<std::string> words;
  for (int n = first; n < first + count; ++n) words.push_back(fixture_word(n));
  return words;
}

// A word file line of sixteen fixture words from entry index `first`, separated by blanks.
std::string fixture_line(int first) {
  std::string line;
  for (const std::string& word : fixture_words(first, 16)) line += (line.empty() ? "" : " ") + word;
  return line;
}

// Lines joined with CR LF after each.
std::string crlf_lines(const std::vector<std::string>& lines) {
  std::string text;
  for (const std::string& line : lines) text += line + "\r\n";
  return text;
}

// Expects text row `row` to show `text` followed by blanks: every cell exactly its 8x16 glyph.
void expect_row(const Frame& frame, int row, const std::string& text) {
  for (int column = 1; column <= text_columns; ++column) {
    const auto c = static_cast<unsigned char>(static_cast<size_t>(column) <= text.size() ? text[column - 1] : ' ');
    for (int line = 0; line < 16; ++line) {
      for (int bit = 0; bit < 8; ++bit) {
        const int x = (column - 1) * 8 + bit, y = (row - 1) * 16 + line;
        const bool on = (cp437_font[c][line] & (0x80 >> bit)) != 0;
        ASSERT_EQ(frame.at(x, y), on ? 15 : 0) << "row " << row << " column " << column;
      }
    }
  }
}

// A drive C directory of its own for each test, with the files the test writes.
class WordFilesTest : public testing::Test {
 protected:
  void write(const std::string& name, const std::string& bytes) { drive_.write(name, bytes); }
  void write_maps(int count) {
    std::vector<std::string> lines;
    for (int n = 0; n < count; ++n) lines.push_back(std::string(16, '0') + "map" + std::to_string(n + 1));
    write("16segm.txt", crlf_lines(lines));
  }

  // Sets the graphics screen and loads the files into `tables`.
  void load() {
    set_graphics_screen(machine_.screen);
    load_word_files(machine_, tables_);
  }
  const Frame& frame() const { return machine_.screen.frame; }

  const ScratchDrive drive_;
  SimulatedPlatform platform_{{10, 0, 0, 0}, {11, 0, 0, 0}, {}};
  Machine machine_{platform_, "segmots", drive_.path()};
  WordTables tables_;
};

TEST_F(WordFilesTest, FullFilesFillBothTablesInFileOrder) {
  std::vector<std::string> lines;
  for (int line = 0; line < 230; ++line) lines.push_back(fixture_line(line * 16));
  write("segmots.txt", crlf_lines(lines));
  write_maps(26);
  load();
  for (int n = 0; n < word_list_size; ++n) ASSERT_EQ(tables_.words[static_cast<size_t>(n)], fixture_word(n)) << n;
  for (int n = 0; n < segment_map_count; ++n) {
    EXPECT_EQ(tables_.maps[static_cast<size_t>(n)], std::string(16, '0') + "map" + std::to_string(n + 1));
  }
  expect_row(frame(), 1, loading_message);
  expect_row(frame(), 2, " 3680  / 3680");
  expect_row(frame(), 3, " 26  / 26");
}

// Word k of a line is the four characters from position 5k - 4, whatever stands between them; every
// line gives sixteen entries.
TEST_F(WordFilesTest, EachLineGivesSixteenFixedColumnEntries) {
  const struct {
    std::string line;
    std::vector<std::string> words;  // the first entries; the rest of the sixteen are empty
  } cases[] = {
      {"abcd efgh", {"abcd", "efgh"}},
      {"abcd-efgh", {"abcd", "efgh"}},
      {"ab", {"ab"}},
      {"abcdefghijk", {"abcd", "fghi", "k"}},
      {"", {}},
      {fixture_line(0) + " zzzz", fixture_words(0, 16)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE("line \"" + c.line + "\"");
    std::vector<std::string> expected = c.words;
    expected.resize(16);
    write("segmots.txt", crlf_lines({c.line, "wxyz"}));
    write_maps(26);
      tables_ = WordTables{};
    load();
    for (size_t k = 0; k < 16; ++k) EXPECT_EQ(tables_.words[k], expected[k]) << "entry " << k + 1;
    EXPECT_EQ(tables_.words[16], "wxyz");
    EXPECT_EQ(tables_.words[17], "");
    expect_row(frame(), 2, " 32  / 3680");
  }
}

TEST_F(WordFilesTest, LinesBeyondTheTablesAreReadAndIgnored) {
  std::vector<std::string> lines;
  for (int line = 0; line < 231; ++line) lines.push_back(fixture_line(line * 16));
  write("segmots.txt", crlf_lines(lines));
  write_maps(27);
  load();
  EXPECT_EQ(tables_.words[word_list_size - 1], fixture_word(word_list_size - 1));
  EXPECT_EQ(tables_.maps[segment_map_count - 1], std::string(16, '0') + "map26");
  expect_row(frame(), 2, " 3680  / 3680");
  expect_row(frame(), 3, " 26  / 26");
}

TEST_F(WordFilesTest, ShortFilesLeaveTheRestEmpty) {
  write("segmots.txt", "");
  write_maps(3);
  load();
  for (const std::string& word : tables_.words) ASSERT_EQ(word, "");
  EXPECT_EQ(tables_.maps[2], std::string(16, '0') + "map3");
  EXPECT_EQ(tables_.maps[3], "");
  expect_row(frame(), 1, loading_message);
  expect_row(frame(), 2, "");
  expect_row(frame(), 3, " 3  / 26");
}

void load_into_local_tables(Machine& machine) {
  set_graphics_screen(machine.screen);
  WordTables tables;
  load_word_files(machine, tables);
}

// A missing word file stops the program before the loading message; the report follows in row 2.
TEST_F(WordFilesTest, AMissingWordFileStopsBeforeAnythingIsShown) {
  write_maps(26);
  const SimulatedRun run = run_simulated(load_into_local_tables, "segmots", drive_.path(), {10, 0, 0, 0}, {10, 0, 1, 0});
  ASSERT_TRUE(run.ended);
  EXPECT_EQ(run.outcome.status, 255);
  EXPECT_EQ(run.outcome.report.rfind("File not found in module SEGMOTS ", 0), 0u) << run.outcome.report;
  expect_row(run.frame, 1, "");
}

TEST_F(WordFilesTest, AMissingMapFileStopsAfterTheWords) {
  write("segmots.txt", crlf_lines({fixture_line(0)}));
  const SimulatedRun run = run_simulated(load_into_local_tables, "segmots", drive_.path(), {10, 0, 0, 0}, {10, 0, 1, 0});
  ASSERT_TRUE(run.ended);
  EXPECT_EQ(run.outcome.status, 255);
  EXPECT_EQ(run.outcome.report.rfind("File not found in module SEGMOTS ", 0), 0u) << run.outcome.report;
  expect_row(run.frame, 1, loading_message);
  expect_row(run.frame, 2, " 16  / 3680");
}

}  // namespace
