// Tests of loading the word list and segment maps: fixed word columns, counts, progress text, failures.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "simulated/simulated.h"
#include "runners.h"
#include "scratch_drive.h"
#include "text_rows.h"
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

// `count` word file lines of fixture words, entry indices 0 to 16 * count - 1 in order.
std::vector<std::string> fixture_lines(int count) {
  std::vector<std::string> lines;
  for (int line = 0; line < count; ++line) lines.push_back(fixture_line(line * 16));
  return lines;
}

// A drive C directory of its own for each test, with the files the test writes.
class WordFilesTest : public testing::Test {
 protected:
  // Writes the word file (the lines, each ended by CR LF) and a map file of `map_count` lines, the
  // map of letter n being sixteen "0" and "map" n; then sets the graphics screen and loads both into
  // empty tables.
  // A further map line, when given, follows the maps without a line ending.
  void load(const std::vector<std::string>& word_lines, int map_count, const std::string& last_map_line = "") {
    drive_.write("segmots.txt", crlf_lines(word_lines));
    std::vector<std::string> maps;
    for (int n = 0; n < map_count; ++n) maps.push_back(std::string(16, '0') + "map" + std::to_string(n + 1));
    drive_.write("16segm.txt", crlf_lines(maps) + last_map_line);
    tables_ = WordTables{};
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
  load(fixture_lines(230), 26);
  for (int n = 0; n < word_list_size; ++n) ASSERT_EQ(tables_.words[static_cast<size_t>(n)], fixture_word(n)) << n;
  for (int n = 0; n < segment_map_count; ++n) {
    EXPECT_EQ(tables_.maps[static_cast<size_t>(n)], std::string(16, '0') + "map" + std::to_string(n + 1));
  }
  EXPECT_TRUE(text_row_shows(frame(), 1, loading_message));
  EXPECT_TRUE(text_row_shows(frame(), 2, " 3680  / 3680"));
  EXPECT_TRUE(text_row_shows(frame(), 3, " 26  / 26"));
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
    load({c.line, "wxyz"}, 26);
    for (size_t k = 0; k < 16; ++k) EXPECT_EQ(tables_.words[k], expected[k]) << "entry " << k + 1;
    EXPECT_EQ(tables_.words[16], "wxyz");
    EXPECT_EQ(tables_.words[17], "");
    EXPECT_TRUE(text_row_shows(frame(), 2, " 32  / 3680"));
  }
}

// Lines beyond the tables are never read: a 231st line that could not be read (longer than any line
// may be) and a 27th map line of that kind change nothing.
TEST_F(WordFilesTest, LinesBeyondTheTablesAreIgnoredUnread) {
  const std::string overlong(longest_line + 1, 'z');
  std::vector<std::string> lines = fixture_lines(230);
  lines.push_back(overlong);
  load(lines, 26, overlong);
  EXPECT_EQ(tables_.words[word_list_size - 1], fixture_word(word_list_size - 1));
  EXPECT_EQ(tables_.maps[segment_map_count - 1], std::string(16, '0') + "map26");
  EXPECT_TRUE(text_row_shows(frame(), 2, " 3680  / 3680"));
  EXPECT_TRUE(text_row_shows(frame(), 3, " 26  / 26"));
}

TEST_F(WordFilesTest, ShortFilesLeaveTheRestEmpty) {
  load({}, 3);
  for (const std::string& word : tables_.words) ASSERT_EQ(word, "");
  EXPECT_EQ(tables_.maps[2], std::string(16, '0') + "map3");
  EXPECT_EQ(tables_.maps[3], "");
  EXPECT_TRUE(text_row_shows(frame(), 1, loading_message));
  EXPECT_TRUE(text_row_shows(frame(), 2, ""));
  EXPECT_TRUE(text_row_shows(frame(), 3, " 3  / 26"));
}

void load_into_local_tables(Machine& machine) {
  set_graphics_screen(machine.screen);
  WordTables tables;
  load_word_files(machine, tables);
}

// A missing file stops the program with "File not found" where the loading has got to, and the
// report follows on the screen after an empty row: a missing word file stops before the loading
// message, a missing map file after the words' count.
TEST(WordFilesMissing, StopTheProgramWhereTheLoadingHasGot) {
  const struct {
    const char* name;
    bool words, maps;               // which of the two files the drive holds
    std::vector<std::string> rows;  // rows 1 on, before the report's row
  } cases[] = {
      {"no word file", false, true, {""}},
      {"no map file", true, false, {loading_message, " 16  / 3680", ""}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const ScratchDrive drive;
    if (c.words) drive.write("segmots.txt", crlf_lines({fixture_line(0)}));
    if (c.maps) drive.write("16segm.txt", crlf_lines(std::vector<std::string>(26, std::string(16, '0'))));
    const SimulatedRun run =
        run_simulated(load_into_local_tables, "segmots", drive.path(), {10, 0, 0, 0}, {10, 0, 1, 0});
    ASSERT_TRUE(run.ended);
    EXPECT_EQ(run.outcome.status, 255);
    EXPECT_EQ(run.outcome.report.rfind("File not found in module SEGMOTS ", 0), 0u) << run.outcome.report;
    for (size_t row = 1; row <= c.rows.size(); ++row) {
      EXPECT_TRUE(text_row_shows(run.frame, static_cast<int>(row), c.rows[row - 1]));
    }
    EXPECT_TRUE(text_row_shows(run.frame, static_cast<int>(c.rows.size()) + 1, run.outcome.report));
  }
}

// A huge sparse word file (64 GiB of zero bytes, none of them stored on the disk) is one endless
// line: it meets the line bound after its first MiB instead of being read to its end.
TEST(WordFilesHuge, ASparseWordFileStopsAtTheLineBound) {
  const ScratchDrive drive;
  drive.write("16segm.txt", crlf_lines(std::vector<std::string>(26, std::string(16, '0'))));
  drive.write("segmots.txt", "");
  std::filesystem::resize_file(drive.path() / "segmots.txt", std::uintmax_t{64} << 30);
  const SimulatedRun run = run_simulated(load_into_local_tables, "segmots", drive.path(), {10, 0, 0, 0}, {10, 0, 1, 0});
  ASSERT_TRUE(run.ended);
  EXPECT_EQ(run.outcome.status, 255);
  EXPECT_EQ(run.outcome.report.rfind("Out of memory in module SEGMOTS ", 0), 0u) << run.outcome.report;
  EXPECT_TRUE(text_row_shows(run.frame, 1, loading_message));
}

}  // namespace
