// Tests of run_in_page: a program that ends is offered again behind the restart prompt.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "clock.h"
#include "failure.h"
#include "simulated/simulated.h"
#include "runners.h"

namespace {

// The simulated platform, answering every wait for a key at once and keeping what each such wait
// showed; the run stops at the third (or at `stop_after`). It also counts the brief waits that
// showed the looping page's pause line.
class PromptRecordingPlatform : public SimulatedPlatform {
 public:
  using SimulatedPlatform::SimulatedPlatform;
  void wait_for_any_key(const Frame& frame) override {
    shown.push_back(frame);
    if (shown.size() == stop_after) throw SimulationTimeUp{};
  }
  void wait_briefly(const Frame& frame) override;
  std::vector<Frame> shown;
  size_t stop_after = 3;
  int64_t pause_waits = 0;
};

// Draws a white dot, waits for a key and ends.
void dot_until_a_key(Machine& machine) {
  set_graphics_screen(machine.screen);
  machine.screen.frame.at(5, 5) = 15;
  while (poll_key(machine).empty()) wait_briefly(machine);
}

void failing_body(Machine& machine) {
  set_graphics_screen(machine.screen);
  fail("File not found");
}

// Whether the frame is black except for light grey pixels in the cells of `line` at `column` of the
// prompt's row, lit in every cell of a character that is not a space.
bool shows_only_the_line(const Frame& frame, std::string_view line, int column) {
  const int top = (restart_prompt_row - 1) * 16, left = (column - 1) * 8;
  const int right = left + static_cast<int>(line.size()) * 8 - 1;
  for (int y = 0; y < frame_height; ++y) {
    for (int x = 0; x < frame_width; ++x) {
      const bool in_prompt = y >= top && y < top + 16 && x >= left && x <= right;
      if (frame.at(x, y) != 0 && !(in_prompt && frame.at(x, y) == 7)) return false;
    }
  }
  for (size_t k = 0; k < line.size(); ++k) {
    int lit = 0;
    for (int y = top; y < top + 16; ++y)
      for (int x = left + 8 * static_cast<int>(k); x < left + 8 * static_cast<int>(k) + 8; ++x) lit += frame.at(x, y) == 7;
    if ((line[k] == ' ') != (lit == 0)) return false;
  }
  return true;
}

bool shows_only_the_prompt(const Frame& frame) { return shows_only_the_line(frame, restart_prompt, restart_prompt_column); }

void PromptRecordingPlatform::wait_briefly(const Frame& frame) {
  if (shows_only_the_line(frame, loop_pause_prompt, loop_pause_prompt_column)) ++pause_waits;
  SimulatedPlatform::wait_briefly(frame);
}

TEST(RunInPage, ThePauseLineNamesThePauseAndIsCentred) {
  EXPECT_NE(loop_pause_prompt.find(" " + std::to_string(loop_restart_pause_seconds) + " seconds"), std::string_view::npos);
  EXPECT_EQ(loop_pause_prompt_column, (80 - static_cast<int>(loop_pause_prompt.size())) / 2 + 1);
}

TEST(RunInPage, EachEndShowsThePromptAndTheNextKeyRunsTheProgramAnew) {
  // Keys at three times: each ends one run; the prompt's wait answers itself.
  PromptRecordingPlatform platform({12, 0, 0, 0}, {12, 0, 5, 0},
                                   {{{12, 0, 0, 10}, "a"}, {{12, 0, 0, 20}, "b"}, {{12, 0, 0, 30}, "c"}});
  EXPECT_THROW(run_in_page(platform, "minute", dot_until_a_key, "/nonexistent"), SimulationTimeUp);
  ASSERT_EQ(platform.shown.size(), 3u);
  for (const Frame& frame : platform.shown) EXPECT_TRUE(shows_only_the_prompt(frame));
  EXPECT_EQ(to_hundredths(platform.read_clock()), to_hundredths({12, 0, 0, 30}));
}

TEST(RunInPage, AFailedRunIsOfferedAgainToo) {
  PromptRecordingPlatform platform({12, 0, 0, 0}, {12, 0, 5, 0}, {});
  EXPECT_THROW(run_in_page(platform, "sablier", failing_body, "/nonexistent"), SimulationTimeUp);
  EXPECT_TRUE(shows_only_the_prompt(platform.shown.back()));
}

// Draws a white dot, notes the time each run starts, and ends by itself after two waits, or on a key.
std::vector<int64_t> run_starts;
void two_waits_or_a_key(Machine& machine) {
  run_starts.push_back(to_hundredths(machine.platform.read_clock()));
  set_graphics_screen(machine.screen);
  machine.screen.frame.at(5, 5) = 15;
  for (int waits = 0; waits < 2; ++waits) {
    if (!poll_key(machine).empty()) return;
    wait_briefly(machine);
  }
  poll_key(machine);
}

// Without loop, every end shows the prompt. With loop, each end by itself runs the program anew at
// once; an end on a key shows the prompt for the pause and then runs it anew by itself, unless a
// second key comes during the pause, which leaves the prompt waiting. Each run ends by itself after
// two hundredths; the first key comes at 12:00:00.07, in the fourth run.
TEST(RunInPage, LoopRunsAnOwnEndAnewAtOnceAndAnEndOnAKeyAfterThePause) {
  struct Case {
    const char* what;
    bool loop;
    std::vector<ScriptedKey> keys;
    size_t prompts;                   // waits for a key before the run is stopped
    size_t runs;                      // at least this many runs
    int64_t fifth_run_after_fourth;   // hundredths from the fourth run's start to the fifth's, or -1
    bool paused;                      // whether the pause line showed
  };
  const int64_t pause = loop_restart_pause_seconds * 100;
  const Case cases[] = {
      {"no loop", false, {{{12, 0, 0, 7}, "a"}}, 4, 4, -1, false},
      {"loop, one key", true, {{{12, 0, 0, 7}, "a"}}, 0, 6, 1 + pause, true},
      {"loop, a second key in the pause", true, {{{12, 0, 0, 7}, "a"}, {{12, 0, 5, 0}, "b"}}, 1, 4, -1, true},
  };
  for (const Case& c : cases) {
    run_starts.clear();
    PromptRecordingPlatform platform({12, 0, 0, 0}, {12, 0, 30, 0}, c.keys);
    platform.stop_after = c.prompts == 0 ? 1000 : c.prompts;
    EXPECT_THROW(run_in_page(platform, "cadran", two_waits_or_a_key, "/nonexistent", {.loop = c.loop}),
                 SimulationTimeUp) << c.what;
    EXPECT_EQ(platform.shown.size(), c.prompts) << c.what;
    EXPECT_GE(run_starts.size(), c.runs) << c.what;
    if (c.prompts > 0) {
      EXPECT_EQ(run_starts.size(), c.runs) << c.what;
    }
    if (c.fifth_run_after_fourth >= 0 && run_starts.size() >= 5) {
      // The pause is measured on the clock the platform reads, up to one wait longer.
      EXPECT_GE(run_starts[4] - run_starts[3], c.fifth_run_after_fourth) << c.what;
      EXPECT_LE(run_starts[4] - run_starts[3], c.fifth_run_after_fourth + 2) << c.what;
    }
    for (const Frame& frame : platform.shown) EXPECT_TRUE(shows_only_the_prompt(frame)) << c.what;
    EXPECT_EQ(platform.pause_waits > 0, c.paused) << c.what;
  }
}

// A platform whose display cannot be opened.
class NoDisplayPlatform : public SimulatedPlatform {
 public:
  NoDisplayPlatform() : SimulatedPlatform({12, 0, 0, 0}, {12, 0, 1, 0}, {}) {}
  void open(std::string_view) override { fail("No display could be opened (none)"); }
  void wait_for_any_key(const Frame&) override { ADD_FAILURE() << "no prompt without a display"; }
};

TEST(RunInPage, ReturnsStatus255WhenThePlatformCannotOpen) {
  NoDisplayPlatform platform;
  EXPECT_EQ(run_in_page(platform, "minute", dot_until_a_key, "/nonexistent"), 255);
}

}  // namespace
