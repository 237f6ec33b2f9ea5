// Tests of adding the hacks to a screen saver's hack list and taking them out, on settings texts as
// the screen saver writes them and on odd ones.
#include "hack_list.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Runs the reading, adding and removing of hacks on texts held in memory; no file is touched. Many
// checks parse the result again and compare program names, while others compare bytes, because
// parsing does not show a changed blank or line ending. Two marks recur in the texts: a backslash
// and the letter n, written as two characters, end an entry, and a backslash right before a real
// line ending continues the value on the next line. The four names here are the hacks the tests
// add and take out.
const std::vector<std::string> hacks = {"cadran", "heurmots", "rayures", "segmots"};

// The defaults file's own list: three stock hacks, one disabled, one with a visual.
const std::string defaults =
    "! the screen saver's defaults\n"
    "*timeout: 0:10:00\n"
    "*programs:\t\t\t\t\t\t\t\t      \\\n"
    "\t\t\t\tmaze --root\t\t\t\t    \\n\\\n"
    "- GL: \t\t\t\tsuperquadrics --root\t\t\t    \\n\\\n"
    "-\t\t\t\tnoseguy --root\t\t\t\t    \\n\n"
    "*pointerHysteresis: 10\n";

// A settings file as the screen saver's settings dialog writes it.
const std::string head =
    "# XScreenSaver Preferences File\n"
    "timeout:\t0:10:00\n"
    "mode:\t\trandom\n";
// Starts with an empty line, so the comparisons with it also cover the blank line after the list.
const std::string tail =
    "\n"
    "pointerHysteresis:\t10\n";
// The last entry ends with its separator but no continuation backslash, so the value stops on that
// line. An add has to continue it, and a removal has to take that continuation back.
const std::string ordinary = head +
    "programs:\t\t\t\t\t\t\t\t      \\\n"
    "\t\t\t\tmaze --root\t\t\t\t    \\n\\\n"
    "- GL: \t\t\t\tsuperquadrics --root\t\t\t    \\n\n" +
    tail;

// Goes through read_hack_list, so each test that uses it also relies on the parser.
std::vector<std::string> programs_of(const std::string& settings) {
  std::vector<std::string> names;
  for (const HackEntry& entry : read_hack_list(settings)) names.push_back(entry.program);
  return names;
}

TEST(HackList, ReadsEntriesWithTheirMarksVisualsTitlesAndPaths) {
  const std::string settings =
      "programs: maze --root \\n\\\n"
      "  - GL: \"Super Quadrics\" superquadrics --root\\n\\\n"
      "default-n: /usr/libexec/xscreensaver/cadran --root \\n\\\n"
      "  \\n\\\n"
      "-\t\"Seg\" segmots --root\n";
  const std::vector<HackEntry> entries = read_hack_list(settings);
  // The text has five pieces between separators, and the fourth holds only blanks, so four entries
  // remain. ASSERT ends the test on a wrong count, because the next lines index into the vector.
  ASSERT_EQ(entries.size(), 4u);
  EXPECT_EQ(entries[0].text, "maze --root");
  EXPECT_EQ(entries[1].text, "- GL: \"Super Quadrics\" superquadrics --root");
  EXPECT_EQ(programs_of(settings), (std::vector<std::string>{"maze", "superquadrics", "cadran", "segmots"}));
}

TEST(HackList, ANewFileStartsFromTheDefaultsListAndAddsTheHacks) {
  const std::string made = add_hacks("", defaults, hacks);
  EXPECT_EQ(programs_of(made), (std::vector<std::string>{"maze", "superquadrics", "noseguy", "cadran", "heurmots",
                                                         "rayures", "segmots"}));
  // The stock entries keep their marks: a disabled hack stays disabled.
  EXPECT_EQ(read_hack_list(made)[2].text, "-\t\t\t\tnoseguy --root");
  EXPECT_EQ(read_hack_list(made)[3].text, "cadran --root");
  // rfind from position 0 tests for a prefix. The defaults name the resource "*programs" and have
  // a comment and a timeout before it; the new file starts with plain "programs:" and none of
  // those lines.
  EXPECT_EQ(made.rfind("programs:", 0), 0u) << made;
}

TEST(HackList, AnOrdinaryFileKeepsEveryOtherLineAndGainsTheHacksAtTheEnd) {
  const std::string changed = add_hacks(ordinary, defaults, hacks);
  // Together with the check of the tail, this pins every byte outside the list; the names are then
  // checked on their own.
  EXPECT_EQ(changed.substr(0, head.size()), head);
  EXPECT_EQ(changed.substr(changed.size() - tail.size()), tail);
  EXPECT_EQ(programs_of(changed), (std::vector<std::string>{"maze", "superquadrics", "cadran", "heurmots", "rayures",
                                                            "segmots"}));
  // The command compares the two texts to decide whether to write at all, so a repeated add must
  // return identical bytes, not just an equivalent list.
  EXPECT_EQ(add_hacks(changed, defaults, hacks), changed) << "adding twice changes nothing";
}

TEST(HackList, TakingTheHacksOutGivesTheListBackAsItWas) {
  const std::string changed = add_hacks(ordinary, defaults, hacks);
  const std::string removed = remove_hacks(changed, hacks);
  EXPECT_EQ(removed.substr(0, head.size()), head);
  EXPECT_EQ(removed.substr(removed.size() - tail.size()), tail);
  EXPECT_EQ(programs_of(removed), (std::vector<std::string>{"maze", "superquadrics"}));
  // Stricter than the names above: it also shows that the line of the last stock entry is back in
  // its first form.
  EXPECT_EQ(removed, ordinary) << "byte for byte";
  EXPECT_EQ(remove_hacks(ordinary, hacks), ordinary) << "nothing of ours: unchanged";
  EXPECT_EQ(remove_hacks(head, hacks), head) << "no list: unchanged";
}

// The list as the settings dialog writes it, its last entry continued into a blank line: an add
// inserts its own lines before that blank line and changes no other byte.
TEST(HackList, AnAddChangesOnlyTheLinesItAdds) {
  // Unlike `ordinary`, the last entry here ends in a continuation backslash, so the value runs on
  // into the blank line that opens `list_tail`.
  const std::string list_head = head + "programs:\t\t\t\t\t\t\t\t      \\\n"
                                       "\t\t\t\tmaze --root\t\t\t\t    \\n\\\n"
                                       "- GL: \t\t\t\tsuperquadrics --root\t\t\t    \\n\\\n";
  const std::string list_tail = "\n\n" + tail;
  std::string ours;
  // An added line has the same tabs, padding and ending as the maze line above it.
  for (const std::string& hack : hacks) ours += "\t\t\t\t" + hack + " --root\t\t\t\t    \\n\\\n";
  EXPECT_EQ(add_hacks(list_head + list_tail, defaults, hacks), list_head + ours + list_tail);
}

// Taking the hacks out after adding them gives back the file's bytes, whatever its form.
TEST(HackList, RemovingAfterAnAddGivesBackTheOriginalBytes) {
  // The forms differ in how the list ends: with or without a separator, a continuation or a final
  // line ending, with CRLF, with other indents, and with no entries at all.
  const std::string files[] = {
      ordinary,
      head + "programs:\t\t\t\t\t\t\t\t      \\\n\t\t\t\tmaze --root\t\t\t\t    \\n\\\n\n\n" + tail,
      "lock: False\nprograms: maze --root",
      "lock: False\r\nprograms: maze --root \\n\\\r\n  - \"Q i x\" qix --root \\n\r\nmode: one\r\n",
      "programs: maze --root \\n\\\n   - GL: \"Galaxy\" galaxy --root \\n\nmode: random",
      "programs:\nlock: False\n",
  };
  for (const std::string& file : files) {
    const std::string added = add_hacks(file, defaults, hacks);
    // Without this count, an add and a removal that both did nothing would pass the byte
    // comparison below. For the list with no entries it expects 0 + 4 programs, for the one with
    // only maze 1 + 4.
    EXPECT_EQ(programs_of(added).size(), programs_of(file).size() + hacks.size()) << added;
    EXPECT_EQ(remove_hacks(added, hacks), file) << added;
  }
}

// Odd files that must still be edited correctly.
struct OddCase {
  // Also becomes the test's name, so it must stay unique among the cases once its punctuation is
  // replaced.
  const char* what;
  std::string settings;
  std::vector<std::string> programs_after;  // the list's programs after adding the hacks
};

class OddFiles : public testing::TestWithParam<OddCase> {};

TEST_P(OddFiles, GainTheMissingHacksOnly) {
  const OddCase& c = GetParam();
  const std::string changed = add_hacks(c.settings, defaults, hacks);
  EXPECT_EQ(programs_of(changed), c.programs_after) << changed;
  // Here the second add meets the odd forms as well, such as CRLF endings or entries that were
  // disabled, titled or given by path from the start.
  EXPECT_EQ(add_hacks(changed, defaults, hacks), changed) << "adding twice changes nothing";
}

// Programs already listed keep their place and are not added again: with cadran disabled, heurmots
// titled and rayures given by path, only segmots is new. Lines starting with "!" or "#" are
// comments and no hack list, so that case takes the three entries of the defaults and gains four,
// seven in all.
INSTANTIATE_TEST_SUITE_P(
    Cases, OddFiles,
    testing::Values(
        OddCase{"CRLF line endings", "timeout: 0:10:00\r\nprograms: maze --root \\n\\\r\n  qix --root \\n\r\nlock: False\r\n",
                {"maze", "qix", "cadran", "heurmots", "rayures", "segmots"}},
        OddCase{"no line ending at the end", "lock: False\nprograms: maze --root",
                {"maze", "cadran", "heurmots", "rayures", "segmots"}},
        OddCase{"no hack list but other settings", "lock: False\n! programs: not this one\n# programs: nor this\n",
                {"maze", "superquadrics", "noseguy", "cadran", "heurmots", "rayures", "segmots"}},
        OddCase{"an empty hack list", "programs:\nlock: False\n", {"cadran", "heurmots", "rayures", "segmots"}},
        OddCase{"ours already there, disabled, titled or by path",
                "programs: - cadran --root \\n\\\n \"Heures\" heurmots --root\\n\\\n /usr/bin/rayures --root\\n\n",
                {"cadran", "heurmots", "rayures", "segmots"}},
        OddCase{"a class-qualified name", "XScreenSaver.programs: maze --root\\n\n",
                {"maze", "cadran", "heurmots", "rayures", "segmots"}}),
    [](const testing::TestParamInfo<OddCase>& info) {
      std::string name = info.param.what;
      // Test names may hold only letters, digits and underscores: "CRLF line endings" becomes
      // "CRLF_line_endings". The cast is needed because isalnum is undefined for negative char
      // values.
      for (char& c : name) c = std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
      return name;
    });

TEST(HackList, RefusesATextItCannotReadSafely) {
  // The first text is given with its length, because a string built from the pointer alone would
  // end at the NUL and be an ordinary, readable list. The second has two hack lists, the third a
  // quote that never closes.
  const std::vector<std::string> unreadable = {
      std::string("programs: maze --root\\n\n\0lock: False\n", 38),
      "programs: maze --root\\n\nprograms: qix --root\\n\n",
      "programs: \"Maze maze --root\\n\n",
  };
  for (const std::string& text : unreadable) {
    EXPECT_THROW(add_hacks(text, defaults, hacks), UnreadableSettings) << text;
    EXPECT_THROW(remove_hacks(text, hacks), UnreadableSettings) << text;
  }
  // The settings text is empty, so the list has to come from the defaults, and their open quote
  // must be refused in the same way.
  EXPECT_THROW(add_hacks("", "*programs: \"x\\n\n", hacks), UnreadableSettings) << "an unreadable defaults file";
}

}  // namespace
