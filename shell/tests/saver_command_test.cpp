// The command line Windows starts a screen saver with: each form said as the window runner's
// arguments or the settings, the refused ones, and every other command line handed on untouched.
#include "saver_command.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "command_line.h"

namespace {

using Kind = SaverCommand::Kind;
const std::string refused = "A screen saver takes /s, /p HWND or /c, as Windows starts it";

struct CommandCase {
  std::vector<std::string> arguments;
  bool screen_saver_file;
  Kind kind;
  std::vector<std::string> runner_arguments;
  unsigned long owner;
  std::string refusal;
};

TEST(SaverCommand, EachFormWindowsUsesGivesTheRunnersArgumentsOrTheSettings) {
  const std::vector<CommandCase> cases = {
      {{}, false, Kind::window, {}, 0, ""},
      {{}, true, Kind::settings, {}, 0, ""},
      {{"/s"}, true, Kind::window, {"-root"}, 0, ""},
      {{"/S"}, false, Kind::window, {"-root"}, 0, ""},
      {{"/p", "1234"}, true, Kind::window, {"-window-id", "1234"}, 0, ""},
      {{"/P:65538"}, true, Kind::window, {"-window-id", "65538"}, 0, ""},
      {{"/c"}, true, Kind::settings, {}, 0, ""},
      {{"/C:4294967295"}, true, Kind::settings, {}, 4294967295UL, ""},
  };
  for (const CommandCase& c : cases) {
    SCOPED_TRACE(::testing::PrintToString(c.arguments));
    const SaverCommand command = read_saver_command(c.arguments, c.screen_saver_file);
    EXPECT_EQ(command.refusal, c.refusal);
    EXPECT_EQ(command.kind, c.kind);
    EXPECT_EQ(command.arguments, c.runner_arguments);
    EXPECT_EQ(command.owner, c.owner);
  }
}

TEST(SaverCommand, AMissingOrExtraArgumentOrABadOwnerIsRefused) {
  const std::vector<std::vector<std::string>> cases = {
      {"/s", "1"}, {"/s:1"}, {"/p"}, {"/p:"}, {"/p", "1", "2"}, {"/p:1", "2"},
      {"/c", "1"}, {"/c:"}, {"/c:abc"}, {"/c:0"}, {"/c:4294967296"}, {"/s", "/s"},
  };
  for (const std::vector<std::string>& arguments : cases) {
    SCOPED_TRACE(::testing::PrintToString(arguments));
    EXPECT_EQ(read_saver_command(arguments, true).refusal, refused);
  }
}

// Anything else is the window runner's to take or refuse, with the runner's own refusal line, so
// that a bad command line ends the same way on every system.
TEST(SaverCommand, AnyOtherCommandLineGoesToTheWindowRunnerAsItIs) {
  const std::vector<std::vector<std::string>> cases = {
      {"--fullscreen"}, {"/x"}, {"/sx"}, {"-s"}, {"-root"}, {"-window-id", "12"}, {"s"}, {"/"},
  };
  for (const std::vector<std::string>& arguments : cases) {
    SCOPED_TRACE(::testing::PrintToString(arguments));
    const SaverCommand command = read_saver_command(arguments, true);
    EXPECT_EQ(command.refusal, "");
    EXPECT_EQ(command.kind, Kind::window);
    EXPECT_EQ(command.arguments, arguments);
  }
  // The window runner then refuses what it does not take, and takes the preview's window number.
  const auto read = [](const std::vector<std::string>& windows_arguments) {
    return read_command_line("cadran", read_saver_command(windows_arguments, true).arguments, nullptr);
  };
  EXPECT_FALSE(read({"/x"}).refusal.empty());
  EXPECT_FALSE(read({"/p", "abc"}).refusal.empty());
  const CommandLine preview = read({"/p:1234"});
  EXPECT_EQ(preview.refusal, "");
  EXPECT_EQ(preview.choice.kind, WindowKind::given);
  EXPECT_EQ(preview.choice.window, 1234UL);
  const CommandLine full_screen = read({"/s"});
  EXPECT_EQ(full_screen.choice.kind, WindowKind::given);
  EXPECT_EQ(full_screen.choice.window, 0UL);
}

}  // namespace
