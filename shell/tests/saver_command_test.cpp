// The command line Windows and the settings tools start a screen saver with: each form in each case
// said as the window runner's arguments or the settings, the refused ones naming their arguments in
// order, and every other command line handed on untouched.
#include "saver_command.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "command_line.h"

namespace {

using Kind = SaverCommand::Kind;
const std::string refused = "A screen saver takes /s, /p HWND or /c, as Windows starts it, not";

struct CommandCase {
  std::vector<std::string> arguments;
  Kind kind;
  std::vector<std::string> runner_arguments;
  unsigned long owner;
};

// Every form, with a slash or a dash, in lower and upper case: the table of the notes.
TEST(SaverCommand, EachFormInEitherCaseGivesTheRunnersArgumentsOrTheSettings) {
  const std::vector<CommandCase> cases = {
      {{"/s"}, Kind::window, {"-root"}, 0},
      {{"/S"}, Kind::window, {"-root"}, 0},
      {{"-s"}, Kind::window, {"-root"}, 0},
      {{"-S"}, Kind::window, {"-root"}, 0},
      {{"/p", "1234"}, Kind::window, {"-window-id", "1234"}, 0},
      {{"/P", "0x1A"}, Kind::window, {"-window-id", "0x1A"}, 0},
      {{"/p:65538"}, Kind::window, {"-window-id", "65538"}, 0},
      {{"/P:65538"}, Kind::window, {"-window-id", "65538"}, 0},
      {{"-p", "917582"}, Kind::window, {"-window-id", "917582"}, 0},
      {{"-P", "917582"}, Kind::window, {"-window-id", "917582"}, 0},
      {{"-p:917582"}, Kind::window, {"-window-id", "917582"}, 0},
      {{"/c"}, Kind::settings, {}, 0},
      {{"/C"}, Kind::settings, {}, 0},
      {{"-c"}, Kind::settings, {}, 0},
      {{"-C"}, Kind::settings, {}, 0},
      {{"/c:4294967295"}, Kind::settings, {}, 4294967295UL},
      {{"/C:0x10"}, Kind::settings, {}, 16},
      {{"-c:123"}, Kind::settings, {}, 123},
      {{"/c", "123"}, Kind::settings, {}, 123},
  };
  for (const CommandCase& c : cases) {
    SCOPED_TRACE(::testing::PrintToString(c.arguments));
    const SaverCommand command = read_saver_command(c.arguments, true);
    EXPECT_EQ(command.refusal, "");
    EXPECT_EQ(command.kind, c.kind);
    EXPECT_EQ(command.arguments, c.runner_arguments);
    EXPECT_EQ(command.owner, c.owner);
  }
}

// Without arguments: a screen saver file's settings, else the program in its window.
TEST(SaverCommand, NoArgumentsGiveTheSettingsOnlyToAScreenSaverFile) {
  EXPECT_EQ(read_saver_command({}, true).kind, Kind::settings);
  const SaverCommand program = read_saver_command({}, false);
  EXPECT_EQ(program.kind, Kind::window);
  EXPECT_TRUE(program.arguments.empty());
}

TEST(SaverCommand, AMissingOrExtraArgumentOrABadOwnerIsRefusedNamingTheArgumentsInOrder) {
  const std::vector<std::pair<std::vector<std::string>, std::string>> cases = {
      {{"/s", "1"}, " /s 1"},           {{"-s:1"}, " -s:1"},       {{"/p"}, " /p"},
      {{"-p"}, " -p"},                  {{"/p:"}, " /p:"},         {{"/p", "1", "2"}, " /p 1 2"},
      {{"-P:1", "2"}, " -P:1 2"},       {{"/c", "1", "2"}, " /c 1 2"}, {{"/c:"}, " /c:"},
      {{"/c:abc"}, " /c:abc"},          {{"-c:0"}, " -c:0"},       {{"/c:4294967296"}, " /c:4294967296"},
      {{"/s", "/s"}, " /s /s"},
  };
  for (const auto& [arguments, named] : cases) {
    SCOPED_TRACE(::testing::PrintToString(arguments));
    EXPECT_EQ(read_saver_command(arguments, true).refusal, refused + named);
  }
}

// Anything else is the window runner's to take or refuse, with the runner's own refusal line, so
// that a bad command line ends the same way on every system.
TEST(SaverCommand, AnyOtherCommandLineGoesToTheWindowRunnerAsItIs) {
  const std::vector<std::vector<std::string>> cases = {
      {"--fullscreen"}, {"/x"}, {"/sx"}, {"-sx"}, {"-root"}, {"-window-id", "12"}, {"s"}, {"/"}, {"-"}, {"--s"},
  };
  for (const std::vector<std::string>& arguments : cases) {
    SCOPED_TRACE(::testing::PrintToString(arguments));
    const SaverCommand command = read_saver_command(arguments, true);
    EXPECT_EQ(command.refusal, "");
    EXPECT_EQ(command.kind, Kind::window);
    EXPECT_EQ(command.arguments, arguments);
  }
  // The window runner then refuses what it does not take, naming the arguments in their order, and
  // takes the preview's window number.
  const auto read = [](const std::vector<std::string>& windows_arguments) {
    return read_command_line("cadran", read_saver_command(windows_arguments, true).arguments, nullptr);
  };
  EXPECT_EQ(read({"/x", "917582"}).refusal,
            "cadran: The following arguments were not expected: /x 917582 (see cadran --help)");
  EXPECT_FALSE(read({"/p", "abc"}).refusal.empty());
  const CommandLine preview = read({"-p", "1234"});
  EXPECT_EQ(preview.refusal, "");
  EXPECT_EQ(preview.choice.kind, WindowKind::given);
  EXPECT_EQ(preview.choice.window, 1234UL);
  const CommandLine full_screen = read({"-S"});
  EXPECT_EQ(full_screen.refusal, "");
  EXPECT_EQ(full_screen.choice.kind, WindowKind::given);
  EXPECT_EQ(full_screen.choice.window, 0UL);
}

}  // namespace
