// Tests of the simulated platform's clock and keys, and of the one failure stop.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "failure.h"
#include "simulated/simulated.h"
#include "runners.h"
#include "text_rows.h"

namespace {

// Each wait moves the simulated clock on by one hundredth of a second, and reading it twice
// without a wait in between gives the same time.
TEST(SimulatedPlatform, MovesOnlyWhileTheProgramWaits) {
  SimulatedPlatform platform({23, 59, 59, 48}, {0, 0, 1, 0}, {});
  Frame frame;
  EXPECT_EQ(format_time_string(platform.read_clock()), "23:59:59");
  EXPECT_EQ(format_time_string(platform.read_clock()), "23:59:59");
  platform.wait_briefly(frame);
  platform.wait_briefly(frame);
  // Two waits bring 23:59:59.48 to 23:59:59.50, which the format rounds up to the next second, so
  // the text reads 24:00:00 while the clock itself has not wrapped yet.
  EXPECT_EQ(format_time_string(platform.read_clock()), "24:00:00");
  // Fifty more hundredths reach midnight itself, where the clock wraps to zero and the text with
  // it.
  for (int i = 0; i < 50; ++i) platform.wait_briefly(frame);
  EXPECT_EQ(format_time_string(platform.read_clock()), "00:00:00");
  EXPECT_EQ(platform.read_clock().hundredths, 0);
  EXPECT_EQ(platform.read_clock().seconds, 0);
}

TEST(SimulatedPlatform, StopsWhenTheClockReachesTheEnd) {
  SimulatedPlatform platform({10, 0, 0, 0}, {10, 0, 0, 3}, {});
  Frame frame;
  platform.wait_briefly(frame);
  platform.wait_briefly(frame);
  // The third wait moves the clock from .02 to the end at .03 and also throws, so the end time can
  // still be read afterwards.
  EXPECT_THROW(platform.wait_briefly(frame), SimulationTimeUp);
  EXPECT_EQ(to_hundredths(platform.read_clock()), to_hundredths({10, 0, 0, 3}));
}

TEST(SimulatedPlatform, AnEndBeforeTheStartMeansTheNextDay) {
  SimulatedPlatform platform({23, 0, 0, 0}, {1, 0, 0, 0}, {});
  EXPECT_EQ(platform.now(), to_hundredths({23, 0, 0, 0}));
  Frame frame;
  // 360000 waits of a hundredth are one hour, from 23:00 to midnight. An end taken as 01:00 of the
  // same day would already have passed at the start.
  for (int i = 0; i < 100 * 3600; ++i) platform.wait_briefly(frame);
  EXPECT_EQ(format_time_string(platform.read_clock()), "00:00:00");
}

// The script is not in time order: keys come out by their time, and the two due at .02 in the
// order they are written.
TEST(SimulatedPlatform, ReleasesScriptedKeysAtTheirTimeInOrder) {
  SimulatedPlatform platform({12, 0, 0, 0}, {12, 0, 5, 0},
                             {{{12, 0, 0, 2}, "b"}, {{12, 0, 0, 0}, "a"}, {{12, 0, 0, 2}, std::string("\0;", 2)}});
  Frame frame;
  // A key due at the start time is there before any wait, and each call takes one key.
  EXPECT_EQ(platform.take_key(), "a");
  EXPECT_EQ(platform.take_key(), std::nullopt);
  platform.wait_briefly(frame);
  EXPECT_EQ(platform.take_key(), std::nullopt);
  platform.wait_briefly(frame);
  EXPECT_EQ(platform.take_key(), "b");
  EXPECT_EQ(platform.take_key(), std::string("\0;", 2));
  EXPECT_EQ(platform.take_key(), std::nullopt);
}

// The wait ends at the first poll whose reading shows another value in the watched field, or that
// finds a key; it returns that poll's key. Other fields moving on do not end it.
TEST(WaitForChangeOrKey, EndsWhenTheWatchedFieldChangesOrAKeyArrives) {
  // The fields follow the rounded time, so from 10:00:58.00 the seconds change at 58.50 and the
  // minutes at 59.50, where the text turns to 10:01:00.
  const struct {
    const char* name;
    TimeField field;
    std::string watched;
    std::vector<ScriptedKey> keys;
    TimeOfDay ends_at;
    std::string key;
  } cases[] = {
      {"seconds", time_field::seconds, "58", {}, {10, 0, 58, 50}, ""},
      {"seconds units", time_field::seconds_units, "8", {}, {10, 0, 58, 50}, ""},
      {"minutes, past every second", time_field::minutes, "00", {}, {10, 0, 59, 50}, ""},
      {"hours tens that differ at once", time_field::hours_tens, "2", {}, {10, 0, 58, 0}, ""},
      {"a key first", time_field::minutes, "00", {{{10, 0, 58, 30}, "a"}}, {10, 0, 58, 30}, "a"},
      {"a key with the change", time_field::seconds, "58", {{{10, 0, 58, 50}, std::string("\0;", 2)}},
       {10, 0, 58, 50}, std::string("\0;", 2)},
  };
  for (const auto& c : cases) {
    SimulatedPlatform platform({10, 0, 58, 0}, {10, 2, 0, 0}, c.keys);
    Machine machine(platform, "minute", "/nonexistent");
    EXPECT_EQ(wait_for_change_or_key(machine, c.field, c.watched), c.key) << c.name;
    EXPECT_EQ(platform.now(), to_hundredths(c.ends_at)) << c.name;
    // An empty poll shows that the key returned by the wait was also taken from the queue.
    EXPECT_EQ(poll_key(machine), "") << c.name;
  }
}

void failing_body(Machine& machine) {
  set_graphics_screen(machine.screen);
  fail("File not found");
}

// Ends normally at the first key. The wait in the loop is what moves the simulated clock; without
// it neither a later scripted key nor the end of the run would come.
void waiting_body(Machine& machine) {
  while (poll_key(machine).empty()) wait_briefly(machine);
}

TEST(RunProgram, AFailureEndsWithStatus255AndTheReportLine) {
  const auto run = run_simulated(failing_body, "sablier", "/nonexistent", {12, 0, 0, 0}, {12, 0, 1, 0});
  ASSERT_TRUE(run.ended);
  EXPECT_EQ(run.outcome.status, 255);
  // The seven letters of SABLIER get one space of padding and then the separating space, hence two
  // before "at".
  const std::string prefix = "File not found in module SABLIER  at address ";
  ASSERT_EQ(run.outcome.report.substr(0, prefix.size()), prefix);
  const std::string address = run.outcome.report.substr(prefix.size());
  // The address is four hex digits, a colon and four more; its size is asserted first because the
  // lines below index into it.
  ASSERT_EQ(address.size(), 9u);
  EXPECT_EQ(address[4], ':');
  for (const int i : {0, 1, 2, 3, 5, 6, 7, 8}) EXPECT_TRUE(std::isxdigit(address[i]) && !std::islower(address[i]));

  // The report stands in text row 2, after the line break; row 1 stays empty.
  EXPECT_TRUE(text_row_shows(run.frame, 1, ""));
  EXPECT_TRUE(text_row_shows(run.frame, 2, run.outcome.report));
}

TEST(RunProgram, ANormalEndIsStatus0AndAnOpenRunKeepsGoing) {
  const auto ended = run_simulated(waiting_body, "minute", "/nonexistent", {12, 0, 0, 0}, {12, 0, 1, 0},
                                   {{{12, 0, 0, 30}, "x"}});
  EXPECT_TRUE(ended.ended);
  EXPECT_EQ(ended.outcome.status, 0);
  EXPECT_EQ(to_hundredths(ended.at), to_hundredths({12, 0, 0, 30}));

  // Without a key the body loops until the clock reaches its end, which counts as a run still
  // going and not as a failure.
  const auto running = run_simulated(waiting_body, "minute", "/nonexistent", {12, 0, 0, 0}, {12, 0, 1, 0});
  EXPECT_FALSE(running.ended);
  EXPECT_EQ(to_hundredths(running.at), to_hundredths({12, 0, 1, 0}));
}

// A display that fails once it has to show anything, as a window does when its surface cannot be had.
class FailingDisplay : public Platform {
 public:
  void open(std::string_view) override { opened = true; }
  bool is_open() const override { return opened; }
  bool is_interactive() const override { return true; }
  TimeOfDay read_clock() override { return {12, 0, 0, 0}; }
  std::optional<std::string> take_key() override { return std::nullopt; }
  void wait_briefly(const Frame&) override { fail("No display could be opened (Out of memory)"); }
  void wait_for_any_key(const Frame&) override {
    // Counted before failing, so that the attempt is recorded although the call itself fails.
    ++key_waits;
    fail("No display could be opened (Out of memory)");
  }
  bool opened = false;
  int key_waits = 0;
};

// The body's first wait fails and gives the report; run_program then waits for a key, which fails
// as well, and that second failure must not replace the first or escape.
TEST(RunProgram, AFailureWhileShowingTheReportStillEndsWith255AndTheFirstReport) {
  FailingDisplay display;
  Machine machine(display, "minute", "/nonexistent");
  testing::internal::CaptureStderr();
  const RunOutcome outcome = run_program(machine, waiting_body);
  const std::string written = testing::internal::GetCapturedStderr();
  EXPECT_EQ(outcome.status, 255);
  // A result of 0 from rfind with position 0 means that the report starts with this text; the
  // address after it is left open.
  EXPECT_EQ(outcome.report.rfind("No display could be opened (Out of memory) in module MINUTE   at address ", 0), 0u);
  // Both failures carry the same message, so comparing all of the captured output is what would
  // reveal a second report.
  EXPECT_EQ(written, outcome.report + "\n") << "the report is written once, the second failure not at all";
  EXPECT_EQ(display.key_waits, 1);
}

TEST(FailureReport, PadsTheModuleNameToEightCapitals) {
  // The high 16 bits of the address stand before the colon and the low 16 after it. HORLOGES
  // already has eight letters and gets no padding.
  const Failure failure{"Overflow", 0x0012ABCDu, {}};
  EXPECT_EQ(format_report(failure, "minute"), "Overflow in module MINUTE   at address 0012:ABCD");
  EXPECT_EQ(format_report(failure, "horloges"), "Overflow in module HORLOGES at address 0012:ABCD");
}

}  // namespace
