// Tests of the segmots display loop on the simulated platform: the word chosen, keys, the end.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "letter.h"
#include "runners.h"
#include "scratch_drive.h"
#include "segmots.h"

namespace {

TEST(ChooseEntry, CoversEntriesOneTo3665) {
  const struct {
    float r;
    int entry;
  } cases[] = {
      {0.0f, 1},
      {0.5f, 1833},                        // 1832.5
      {1.0f / 3665.0f, 1},                 // 0.99999998: in 32 bits the product would round to 1
      {std::nextafter(1.0f, 0.0f), 3665},  // 3664.99978: in 32 bits the product would round to 3665
  };
  for (const auto& c : cases) EXPECT_EQ(choose_entry(c.r), c.entry) << c.r;
}

constexpr TimeOfDay start{10, 0, 30, 20};
const std::string escape = "\x1b";

// The entries the loop shows first and second when started at `start`.
std::pair<int, int> first_two_entries() {
  Random random;
  seed_random(random, static_cast<double>(seconds_counter(start)));
  const int first = choose_entry(next_random(random));
  return {first, choose_entry(next_random(random))};
}

// Writes the fixture files into a drive: a full word list of "aaaa" except the entries named "bbbb",
// and maps in which "a" lights only segment 1 (top left) and "b" only segment 2 (top right).
void write_fixture(const ScratchDrive& drive, const std::vector<int>& bbbb_entries, int line_count = 230) {
  std::vector<std::string> entries(230 * 16, "aaaa");
  for (int entry : bbbb_entries) entries[static_cast<size_t>(entry) - 1] = "bbbb";
  std::string words;
  for (int line = 0; line < line_count; ++line) {
    for (int k = 0; k < 16; ++k) words += (k > 0 ? " " : "") + entries[static_cast<size_t>(line * 16 + k)];
    words += "\r\n";
  }
  drive.write("segmots.txt", words);
  drive.write("16segm.txt", "1000000000000000\r\n0100000000000000\r\n");
}

// Reads the four letters of the fixture off the screen: "a" where only the top left bar is lit,
// "b" where only the top right one is, "?" otherwise; nothing else may be lit.
std::string shown_word(const Frame& frame) {
  std::string word;
  int lit = 0;
  for (uint8_t pixel : frame.pixels) lit += pixel != colour::black;
  for (int x : {75, 205, 335, 465}) {
    const bool left = frame.at(x + 25, 160) == colour::white, right = frame.at(x + 75, 160) == colour::white;
    word += left && !right ? 'a' : right && !left ? 'b' : '?';
  }
  return lit == 4 * 501 ? word : "lit " + std::to_string(lit) + ": " + word;
}

TEST(SegmotsLoop, ShowsTheEntryChosenByTheSeededGenerator) {
  const auto [first, second] = first_two_entries();
  Random unseeded;
  ASSERT_NE(first, choose_entry(next_random(unseeded)));
  const ScratchDrive drive;
  write_fixture(drive, {first});
  const SimulatedRun run = run_simulated(run_segmots, "segmots", drive.path(), start, {10, 0, 30, 40});
  EXPECT_FALSE(run.ended) << run.outcome.report;
  EXPECT_EQ(shown_word(run.frame), "bbbb");
}

TEST(SegmotsLoop, AKeyOtherThanEscShowsTheNextWordAtOnce) {
  const auto [first, second] = first_two_entries();
  ASSERT_NE(first, second);
  const ScratchDrive drive;
  write_fixture(drive, {second});
  for (const std::string& key : {std::string("x"), std::string("\0;", 2)}) {
    const SimulatedRun run =
        run_simulated(run_segmots, "segmots", drive.path(), start, {10, 0, 30, 40}, {{{10, 0, 30, 30}, key}});
    EXPECT_FALSE(run.ended) << run.outcome.report;
    EXPECT_EQ(shown_word(run.frame), "bbbb");
  }
}

// The first pass counts; then the passes reading 10:01:00 ... 10:14:00 (each beginning when the
// time string turns, at hh:mm:59.50) bring the count to 15, and the pass reading 10:14:00 ends
// when the time string turns again, at 10:14:00.50. Keys other than Esc add passes but no counts.
TEST(SegmotsLoop, EndsAfterThePassThatBeginsAt101400) {
  const ScratchDrive drive;
  write_fixture(drive, {});
  const std::vector<ScriptedKey> key_scripts[] = {
      {},
      {{{10, 0, 40, 0}, "x"}, {{10, 5, 10, 0}, std::string("\0H", 2)}, {{10, 9, 59, 70}, " "}},
  };
  for (const auto& keys : key_scripts) {
    SCOPED_TRACE(std::to_string(keys.size()) + " keys");
    const SimulatedRun run = run_simulated(run_segmots, "segmots", drive.path(), start, {10, 20, 0, 0}, keys);
    ASSERT_TRUE(run.ended);
    EXPECT_EQ(run.outcome.status, 0);
    EXPECT_EQ(to_hundredths(run.at), to_hundredths({10, 14, 0, 50}));
    const SimulatedRun early = run_simulated(run_segmots, "segmots", drive.path(), start, {10, 14, 0, 40}, keys);
    EXPECT_FALSE(early.ended);
  }
}

TEST(SegmotsLoop, EscEndsTheProgramAtOnce) {
  const ScratchDrive drive;
  write_fixture(drive, {});
  for (const TimeOfDay at : {TimeOfDay{10, 0, 30, 20}, TimeOfDay{10, 0, 45, 0}, TimeOfDay{10, 7, 59, 50}}) {
    const SimulatedRun run = run_simulated(run_segmots, "segmots", drive.path(), start, {10, 20, 0, 0}, {{at, escape}});
    ASSERT_TRUE(run.ended);
    EXPECT_EQ(run.outcome.status, 0);
    EXPECT_EQ(to_hundredths(run.at), to_hundredths(at));
  }
}

void draw_empty_letter(Machine& machine) {
  set_graphics_screen(machine.screen);
  clear_screen(machine.screen);
  WordTables tables;
  draw_letter(machine.screen, tables, 75, 160, "");
}

// An empty letter stops the program with "Illegal function call": drawn on its own, and as the
// first letter of an empty entry that the loop chooses (the one-line fixture fills entries 1 to 16).
TEST(EmptyLetter, StopsTheProgram) {
  ASSERT_GT(first_two_entries().first, 16);
  const ScratchDrive one_line;
  write_fixture(one_line, {}, 1);
  const struct {
    const char* name;
    ProgramBody body;
    std::filesystem::path drive;
  } cases[] = {
      {"drawn on its own", draw_empty_letter, "/nonexistent"},
      {"of the chosen entry", run_segmots, one_line.path()},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const SimulatedRun run = run_simulated(c.body, "segmots", c.drive, start, {10, 20, 0, 0});
    ASSERT_TRUE(run.ended);
    EXPECT_EQ(run.outcome.status, 255);
    EXPECT_EQ(run.outcome.report.rfind("Illegal function call in module SEGMOTS ", 0), 0u) << run.outcome.report;
  }
}

}  // namespace
