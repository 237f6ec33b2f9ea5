// Tests of run_in_page: a program that ends is offered again behind the restart prompt.
#include <gtest/gtest.h>

#include <vector>

#include "failure.h"
#include "simulated/simulated.h"
#include "runners.h"

namespace {

// The simulated platform, answering every wait for a key at once and keeping what each such wait
// showed; the run stops at the third (or at `stop_after`).
class PromptRecordingPlatform : public SimulatedPlatform {
 public:
  using SimulatedPlatform::SimulatedPlatform;
  void wait_for_any_key(const Frame& frame) override {
    shown.push_back(frame);
    if (shown.size() == stop_after) throw SimulationTimeUp{};
  }
  std::vector<Frame> shown;
  size_t stop_after = 3;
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

// Whether the frame is black except for light grey pixels in the prompt's cells, lit in every cell
// of a character that is not a space.
bool shows_only_the_prompt(const Frame& frame) {
  const int top = (restart_prompt_row - 1) * 16, left = (restart_prompt_column - 1) * 8;
  const int right = left + static_cast<int>(restart_prompt.size()) * 8 - 1;
  for (int y = 0; y < frame_height; ++y) {
    for (int x = 0; x < frame_width; ++x) {
      const bool in_prompt = y >= top && y < top + 16 && x >= left && x <= right;
      if (frame.at(x, y) != 0 && !(in_prompt && frame.at(x, y) == 7)) return false;
    }
  }
  for (size_t k = 0; k < restart_prompt.size(); ++k) {
    int lit = 0;
    for (int y = top; y < top + 16; ++y)
      for (int x = left + 8 * static_cast<int>(k); x < left + 8 * static_cast<int>(k) + 8; ++x) lit += frame.at(x, y) == 7;
    if ((restart_prompt[k] == ' ') != (lit == 0)) return false;
  }
  return true;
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

// Draws a white dot, counts its runs, and ends by itself after two waits, or on a key.
int runs_of_two_waits = 0;
void two_waits_or_a_key(Machine& machine) {
  ++runs_of_two_waits;
  set_graphics_screen(machine.screen);
  machine.screen.frame.at(5, 5) = 15;
  for (int waits = 0; waits < 2; ++waits) {
    if (!poll_key(machine).empty()) return;
    wait_briefly(machine);
  }
  poll_key(machine);
}

// With loop, each end by itself runs the program anew without a prompt; only an end on a key shows
// it. Without loop, every end shows it.
TEST(RunInPage, LoopRunsAnOwnEndAnewAndPromptsOnlyAfterAKey) {
  struct Case {
    bool loop;
    size_t prompts_before_the_key;
  };
  for (const Case& c : {Case{true, 0}, Case{false, 3}}) {
    runs_of_two_waits = 0;
    // Each run ends after two hundredths; the key comes at 12:00:00.07, in the fourth run.
    PromptRecordingPlatform platform({12, 0, 0, 0}, {12, 0, 5, 0}, {{{12, 0, 0, 7}, "a"}});
    platform.stop_after = c.prompts_before_the_key + 1;
    EXPECT_THROW(run_in_page(platform, "cadran", two_waits_or_a_key, "/nonexistent", {.loop = c.loop}),
                 SimulationTimeUp);
    EXPECT_EQ(platform.shown.size(), c.prompts_before_the_key + 1) << "loop " << c.loop;
    EXPECT_EQ(runs_of_two_waits, 4) << "loop " << c.loop;
    for (const Frame& frame : platform.shown) EXPECT_TRUE(shows_only_the_prompt(frame));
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
