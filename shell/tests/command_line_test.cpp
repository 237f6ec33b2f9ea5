// The programs' command line: every option into the window choice, the screen saver's window, the
// help and version answers, and the one-line refusals.
#include "command_line.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace {

// Serves two tests in two ways: as a fragment to be found inside a longer refusal for a bad
// --window-id, and as the whole refusal for a bad XSCREENSAVER_WINDOW. A change of wording must
// hold for both.
const std::string not_a_window = "A screen saver's window must be given by its number";
// The range text answers values that read as numbers but fall outside it, at either end: 0 is
// below it, 0x1FFFFFFFF (8589934591) above it. Text that is no plain number gets not_a_window
// instead.
const std::string window_range = "A screen saver's window number must be from 1 to 4294967295 (0xFFFFFFFF)";

// Labels a failed expectation with the command line that caused it. The brackets keep argument
// borders and stray spaces visible: {"--scale", " 2"} becomes "[--scale][ 2]". The variable is
// added only when its pointer is not null, so an unset one leaves no trace in the label.
std::string shown(const std::vector<std::string>& arguments, const char* xscreensaver_window = nullptr) {
  std::string text;
  for (const std::string& argument : arguments) text += "[" + argument + "]";
  return text + (xscreensaver_window ? std::string(" XSCREENSAVER_WINDOW=") + xscreensaver_window : "");
}

// What a choice holds, in one comparable line.
std::string described(const WindowChoice& choice) {
  // An unset optional prints "-", which keeps "not asked for" apart from an explicit false:
  // --no-drift gives drift=0, while no drift option at all gives drift=-. The generic parameter
  // lets one lambda take optional numbers and optional bools, the bools printing as 0 or 1.
  const auto optional = [](const auto& value) { return value ? std::to_string(*value) : std::string("-"); };
  // The expected texts in the option cases repeat these labels, their order and their spacing
  // exactly, so a field added or moved here must be changed there too. loop and saver are printed
  // without the lambda and so show 0, never "-", when not asked for.
  return std::string(choice.kind == WindowKind::given ? "given" : "own") + " window=" + std::to_string(choice.window) + " scale=" + optional(choice.scale) +
         " fullscreen=" + optional(choice.fullscreen) + " display=" + optional(choice.display) +
         " loop=" + std::to_string(choice.loop) + " saver=" + std::to_string(choice.saver) +
         " drift=" + optional(choice.drift);
}

// The expected choice is kept as the text that described() writes, so one comparison covers the
// whole WindowChoice.
struct OptionCase {
  std::vector<std::string> arguments;
  std::string choice;
};

// Comparing the full line proves both halves of the name: an option that also touched a second
// field would change the text and fail its case.
TEST(CommandLine, EachOptionFillsItsFieldAndLeavesTheOthersUnset) {
  // Starts with a space because it is appended straight after the window number.
  const std::string none = " scale=- fullscreen=- display=- loop=0 saver=0 drift=-";
  // Values are tried both as a separate argument (--scale 3) and joined by an equals sign
  // (--scale=1). The later rows combine options to show that they do not disturb each other.
  const std::vector<OptionCase> cases = {
      {{}, "own window=0" + none},
      {{"--fullscreen"}, "own window=0 scale=- fullscreen=1 display=- loop=0 saver=0 drift=-"},
      {{"--window"}, "own window=0 scale=- fullscreen=0 display=- loop=0 saver=0 drift=-"},
      {{"--scale", "3"}, "own window=0 scale=3 fullscreen=- display=- loop=0 saver=0 drift=-"},
      {{"--scale=1"}, "own window=0 scale=1 fullscreen=- display=- loop=0 saver=0 drift=-"},
      {{"--display", "0"}, "own window=0 scale=- fullscreen=- display=0 loop=0 saver=0 drift=-"},
      {{"--display", "1"}, "own window=0 scale=- fullscreen=- display=1 loop=0 saver=0 drift=-"},
      {{"--loop"}, "own window=0 scale=- fullscreen=- display=- loop=1 saver=0 drift=-"},
      {{"--saver"}, "own window=0 scale=- fullscreen=- display=- loop=0 saver=1 drift=-"},
      {{"--drift"}, "own window=0 scale=- fullscreen=- display=- loop=0 saver=0 drift=1"},
      {{"--no-drift"}, "own window=0 scale=- fullscreen=- display=- loop=0 saver=0 drift=0"},
      {{"--loop", "--window", "--display", "2", "--scale", "2"},
       "own window=0 scale=2 fullscreen=0 display=2 loop=1 saver=0 drift=-"},
      {{"--saver", "--no-drift", "--fullscreen"}, "own window=0 scale=- fullscreen=1 display=- loop=0 saver=1 drift=0"},
      // A screen saver's window at a largest scale, drifting.
      {{"-root", "--scale", "2", "--drift"}, "given window=0 scale=2 fullscreen=- display=- loop=0 saver=0 drift=1"},
  };
  for (const OptionCase& c : cases) {
    // The null pointer stands for an unset XSCREENSAVER_WINDOW; a set one would turn the expected
    // "own" windows into "given" ones.
    const CommandLine line = read_command_line("cadran", c.arguments, nullptr);
    EXPECT_EQ(line.refusal, "") << shown(c.arguments);
    EXPECT_EQ(line.answer, "") << shown(c.arguments);
    EXPECT_FALSE(line.list_displays) << shown(c.arguments);
    EXPECT_EQ(described(line.choice), c.choice) << shown(c.arguments);
  }
  // The display list is a flag of CommandLine, not of WindowChoice, so described() cannot show it.
  // The loop above checks that it stays false for other options, this line that its own option
  // sets it.
  EXPECT_TRUE(read_command_line("cadran", {"--list-displays"}, nullptr).list_displays);
}

struct SaverCase {
  std::vector<std::string> arguments;
  const char* xscreensaver_window;
  WindowKind kind;
  // 0 occurs with both kinds: with WindowKind::own for the program's own window, and with
  // WindowKind::given when -root is used and no window number is known. The kind must therefore be
  // compared as well as the number.
  unsigned long window;
};

// The rows pin the precedence: --window-id beats the variable (16 over 99) and beats --root in
// either order, and --root takes the variable's window if there is one. A variable that could not
// be read does no harm once --window-id names the window. --fullscreen together with the variable
// is accepted, although --fullscreen with --root is refused further down.
TEST(CommandLine, ArgumentsAndTheScreenSaversVariableChooseTheWindow) {
  const std::vector<SaverCase> cases = {
      {{}, nullptr, WindowKind::own, 0},
      {{}, "", WindowKind::own, 0},
      {{}, "0x400007", WindowKind::given, 0x400007},
      {{"-root"}, nullptr, WindowKind::given, 0},
      {{"--root"}, "123", WindowKind::given, 123},
      {{"-window-id", "0x10"}, nullptr, WindowKind::given, 16},
      {{"--window-id", "16"}, "99", WindowKind::given, 16},
      {{"--window-id=16"}, nullptr, WindowKind::given, 16},
      {{"-window-id", "5"}, "garbage", WindowKind::given, 5},
      {{"--root", "--window-id", "0x10"}, nullptr, WindowKind::given, 16},
      {{"-root", "-window-id", "0x10"}, "77", WindowKind::given, 16},
      {{"-window-id", "0x10", "-root"}, nullptr, WindowKind::given, 16},
      {{"--fullscreen"}, "0x400007", WindowKind::given, 0x400007},
  };
  for (const SaverCase& c : cases) {
    const CommandLine line = read_command_line("cadran", c.arguments, c.xscreensaver_window);
    EXPECT_EQ(line.refusal, "") << shown(c.arguments, c.xscreensaver_window);
    EXPECT_EQ(line.choice.kind, c.kind) << shown(c.arguments, c.xscreensaver_window);
    EXPECT_EQ(line.choice.window, c.window) << shown(c.arguments, c.xscreensaver_window);
  }
}

struct RefusalCase {
  std::vector<std::string> arguments;
  const char* xscreensaver_window;
  std::string names;  // what the line must name
};

TEST(CommandLine, ABadOptionOrValueIsRefusedWithOneLineNamingItAndPointingToTheHelp) {
  // Numbers are read strictly: a leading zero, a leading space, a sign, a fraction or too large a
  // value is refused, and so is an option given twice. The one-dash -window-id is expected under
  // its two-dash name, which is how the refusal spells it.
  const std::vector<RefusalCase> cases = {
      {{"--frob"}, nullptr, "--frob"},
      {{"root"}, nullptr, "root"},
      {{"---root"}, nullptr, "---root"},
      {{"-root", "extra"}, nullptr, "extra"},
      {{"-r"}, nullptr, "-r"},
      {{"--scale"}, nullptr, "--scale"},
      {{"--scale", "0"}, nullptr, "--scale"},
      {{"--scale", "01"}, nullptr, "--scale"},
      {{"--scale", " 2"}, nullptr, "--scale"},
      {{"--scale", "2.0"}, nullptr, "--scale"},
      {{"--scale", "-1"}, nullptr, "--scale"},
      {{"--scale", "99999999999"}, nullptr, "--scale"},
      {{"--scale", "1", "--scale", "2"}, nullptr, "--scale"},
      {{"--display", "one"}, nullptr, "--display"},
      {{"--display", "-1"}, nullptr, "--display"},
      {{"--display", "+1"}, nullptr, "--display"},
      {{"--drift", "--no-drift"}, nullptr, "--no-drift"},
      {{"--loop=maybe"}, nullptr, "--loop"},
      {{"-window-id"}, nullptr, "--window-id"},
      {{"-window-id", "1", "-window-id", "2"}, nullptr, "--window-id"},
      {{"-window-id", "-1"}, nullptr, "--window-id"},
      {{"-window-id", ""}, nullptr, "--window-id"},
      {{"-window-id", "root"}, nullptr, not_a_window},
      {{"-window-id", "99999999999999999999"}, nullptr, window_range},
  };
  for (const RefusalCase& c : cases) {
    const CommandLine line = read_command_line("heurmots", c.arguments, c.xscreensaver_window);
    // Searching backwards from position 0 can only match at the very start, so this is a prefix
    // test: the line must open with the program name that was passed in.
    EXPECT_EQ(line.refusal.rfind("heurmots: ", 0), 0u) << shown(c.arguments) << ": " << line.refusal;
    EXPECT_NE(line.refusal.find(c.names), std::string::npos) << shown(c.arguments) << ": " << line.refusal;
    EXPECT_TRUE(line.refusal.ends_with("(see heurmots --help)")) << shown(c.arguments) << ": " << line.refusal;
    // The text must carry no line break of its own, since run_in_window adds the one that ends the
    // line when it prints a refusal.
    EXPECT_EQ(line.refusal.find('\n'), std::string::npos) << shown(c.arguments) << ": " << line.refusal;
    EXPECT_EQ(line.answer, "") << shown(c.arguments);
  }
}

// Arguments that no option takes are named in the order they were given, as one word or several.
TEST(CommandLine, ArgumentsNoOptionTakesAreNamedInTheirOrder) {
  // -p with a window number is a Windows screen saver switch that read_saver_command turns into
  // -window-id beforehand. Passed directly to this reader it is unknown, and its number is left
  // over with it.
  EXPECT_EQ(read_command_line("cadran", {"-p", "917582"}, nullptr).refusal,
            "cadran: The following arguments were not expected: -p 917582 (see cadran --help)");
  // The 2 is missing from the list because --scale has taken it as its value; the leftover words
  // around it keep their order.
  EXPECT_EQ(read_command_line("cadran", {"one", "--scale", "2", "two", "three"}, nullptr).refusal,
            "cadran: The following arguments were not expected: one two three (see cadran --help)");
  // A single leftover changes the sentence to the singular, "argument was".
  EXPECT_EQ(read_command_line("cadran", {"-s"}, nullptr).refusal,
            "cadran: The following argument was not expected: -s (see cadran --help)");
}

// Options that ask for two places to show the picture, or a scale where full screen decides it, are
// refused naming both, in either order; xscreensaver's --root with --window-id is one place.
TEST(CommandLine, OptionsThatExcludeEachOtherAreRefusedNamingBoth) {
  // Each pair holds the arguments and the middle of the expected line. The order of the names
  // belongs to the pair of options, not to the command line: --saver --window and --window --saver
  // both give "--saver and --window". -root is likewise reported as --root.
  const std::vector<std::pair<std::vector<std::string>, std::string>> cases = {
      {{"--fullscreen", "--window"}, "--fullscreen and --window exclude each other"},
      {{"--saver", "--window"}, "--saver and --window exclude each other"},
      {{"--window", "--saver"}, "--saver and --window exclude each other"},
      {{"--root", "--saver"}, "--saver and --root exclude each other"},
      {{"-root", "--saver"}, "--saver and --root exclude each other"},
      {{"--saver", "-window-id", "0x10"}, "--saver and --window-id exclude each other"},
      {{"--fullscreen", "-root"}, "--fullscreen and --root exclude each other"},
      {{"--fullscreen", "--window-id", "5"}, "--fullscreen and --window-id exclude each other"},
      {{"--window", "-root"}, "--window and --root exclude each other"},
      {{"-window-id", "5", "--window"}, "--window and --window-id exclude each other"},
      {{"--fullscreen", "--scale", "1"}, "--scale and --fullscreen exclude each other"},
      {{"--saver", "--scale", "1"}, "--scale and --saver exclude each other"},
      {{"--drift", "--no-drift"}, "--drift and --no-drift exclude each other"},
  };
  for (const auto& [arguments, conflict] : cases) {
    EXPECT_EQ(read_command_line("rayures", arguments, nullptr).refusal,
              "rayures: " + conflict + " (see rayures --help)")
        << shown(arguments);
  }
  // The counterpart to the conflicts: --root with --window-id is accepted, and --scale may join
  // them, as it clashes with --fullscreen and --saver but not with a given window.
  EXPECT_EQ(read_command_line("rayures", {"--root", "--window-id", "5", "--scale", "1"}, nullptr).refusal, "");
}

TEST(CommandLine, ABadScreenSaverVariableIsRefusedAsBeforeUnlessTheWindowIsNamed) {
  const std::vector<std::pair<const char*, std::string>> cases = {
      {"-1", not_a_window}, {" 5", not_a_window}, {"0x1FFFFFFFF", window_range}, {"0", window_range}};
  for (const auto& [variable, refusal] : cases) {
    // Compared as a whole, so a refusal caused by the variable has neither the program name in
    // front nor the pointer to the help behind, unlike one caused by an argument.
    EXPECT_EQ(read_command_line("cadran", {}, variable).refusal, refusal) << variable;
    EXPECT_EQ(read_command_line("cadran", {"-root"}, variable).refusal, refusal) << variable;
    // Naming the window by number settles the choice, so the same bad text in the variable is no
    // longer a reason to refuse.
    EXPECT_EQ(read_command_line("cadran", {"-window-id", "7"}, variable).refusal, "") << variable;
  }
}

TEST(CommandLine, HelpAndVersionAreAnswersForStandardOutput) {
  // --help wins over whatever stands beside it: after --loop it still answers, and the unknown
  // --frob behind it is not refused.
  for (const std::vector<std::string>& arguments :
       {std::vector<std::string>{"--help"}, {"-h"}, {"--loop", "--help"}, {"--help", "--frob"}}) {
    const CommandLine line = read_command_line("rayures", arguments, nullptr);
    EXPECT_EQ(line.refusal, "") << shown(arguments);
    EXPECT_EQ(line.answer, command_line_help("rayures")) << shown(arguments);
  }
  const std::string help = command_line_help("rayures");
  // Cuts the help at its first line break, so that only the usage line is compared and the option
  // texts below it can change freely.
  EXPECT_EQ(help.substr(0, help.find('\n')), "Usage: rayures [OPTIONS]");
  for (const char* option : {"--help", "--version", "--fullscreen", "--window", "--scale", "--display",
                             "--list-displays", "--loop", "--saver", "--drift", "--no-drift", "--root", "--window-id"}) {
    EXPECT_NE(help.find(option), std::string::npos) << option;
  }
  const CommandLine version = read_command_line("segmots", {"--version"}, nullptr);
  // The answer brings its own line break because run_in_window writes it with fputs, which adds
  // none.
  EXPECT_EQ(version.answer, std::string("segmots (ecrans) ") + ECRANS_VERSION + "\n");
}

}  // namespace
