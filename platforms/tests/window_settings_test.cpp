// The window's settings: every accepted and refused spelling of the scale, full screen and window number.
#include "window_settings.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// The upper limit 2 belongs to the 1280 x 1024 display that the cases pass in. It is worked out
// from the display's size, so another display gives another number here.
const std::string scale_range = "ECRANS_SCALE must be a whole number from 1 to 2";
// This refusal extends scale_range with a reason, and is expected only for a well-formed number
// above the limit. Malformed text gets scale_range alone.
const std::string scale_too_large = scale_range + ": a larger window does not fit the display of 1280 x 1024 pixels";
const std::string fullscreen_words = "ECRANS_FULLSCREEN must be 1, true, yes or on, or 0, false, no or off";
const std::string not_a_window = "A screen saver's window must be given by its number";
const std::string window_range = "A screen saver's window number must be from 1 to 4294967295 (0xFFFFFFFF)";

// A scale of 0 stands both for an unset setting and for a refused one, so only the refusal tells
// the two apart.
struct ScaleCase {
  const char* text;
  int scale;
  std::string refusal;
};

// Null and empty both count as unset. "3" is a proper number that is merely too large, so it gets
// the longer refusal, while "01" and "00" are refused for their form. 4294967297 is 2^32 + 1 and
// would become the acceptable 1 if it were cut to 32 bits; the 23-digit number does not fit 64
// bits either. Both must still be reported as too large.
TEST(ScaleSetting, OnTheDisplayOf1280x1024EachSpellingIsTakenOrRefused) {
  const std::vector<ScaleCase> cases = {
      {nullptr, 0, ""}, {"", 0, ""}, {"1", 1, ""}, {"2", 2, ""},
      {"abc", 0, scale_range}, {"0", 0, scale_range}, {"-1", 0, scale_range}, {" 1", 0, scale_range},
      {"1 ", 0, scale_range}, {"+1", 0, scale_range}, {"01", 0, scale_range}, {"1.0", 0, scale_range},
      {"0x1", 0, scale_range}, {"00", 0, scale_range}, {"3", 0, scale_too_large},
      {"4294967297", 0, scale_too_large}, {"99999999999999999999999", 0, scale_too_large},
  };
  for (const ScaleCase& c : cases) {
    const Parsed<int> got = read_scale_setting(c.text, 1280, 1024);
    // A null text is printed as (unset), so that a failing null case can be told from the empty
    // string.
    EXPECT_EQ(got.value, c.scale) << (c.text ? c.text : "(unset)");
    EXPECT_EQ(got.refusal, c.refusal) << (c.text ? c.text : "(unset)");
  }
}

TEST(ScaleSetting, TheLargestScaleIsTheOneWhoseWindowTheDisplayHolds) {
  EXPECT_EQ(read_scale_setting("1", 800, 600).refusal, "");
  EXPECT_EQ(read_scale_setting("2", 800, 600).refusal,
            "ECRANS_SCALE must be a whole number from 1 to 1: a larger window does not fit the display of 800 x 600 pixels");
  // The same "3" is refused at 1280 x 1024 and taken here, so the limit must follow the width and
  // height passed in.
  EXPECT_EQ(read_scale_setting("3", 1920, 1440).value, 3);
  // A display smaller than the frame still offers scale 1.
  EXPECT_EQ(read_scale_setting("1", 320, 200).value, 1);
  // The command line's scale is named as the option.
  EXPECT_EQ(read_scale_setting("2", 800, 600, "--scale").refusal,
            "--scale must be a whole number from 1 to 1: a larger window does not fit the display of 800 x 600 pixels");
}

// The command line's choice wins over the setting, and a refused scale is named as the option, on
// every platform that opens its own window.
TEST(WindowSettings, TheCommandLinesChoiceWinsAndIsNamedAsTheOption) {
  // The first argument is the command line's choice and the second the setting's text. Without a
  // choice the setting decides, and with neither the value is 0.
  EXPECT_EQ(read_window_scale(std::nullopt, "2", 1280, 1024).value, 2);
  EXPECT_EQ(read_window_scale(1, "2", 1280, 1024).value, 1);
  EXPECT_EQ(read_window_scale(std::nullopt, nullptr, 1280, 1024).value, 0);
  // A refused choice does not fall back to the setting: 9 is refused although the setting's "1"
  // would fit.
  EXPECT_EQ(read_window_scale(9, "1", 1280, 1024).refusal,
            "--scale must be a whole number from 1 to 2: a larger window does not fit the display of 1280 x 1024 pixels");
  EXPECT_EQ(read_window_scale(std::nullopt, "9", 1280, 1024).refusal, scale_too_large);
  // An option of false is a choice made, not a missing one, so it overrides the setting's "1".
  EXPECT_EQ(read_window_fullscreen(false, "1").value, false);
  // Once the option has decided, a bad setting is not reported: "maybe" brings no refusal here,
  // but does below where there is no option.
  EXPECT_EQ(read_window_fullscreen(true, "maybe").refusal, "");
  EXPECT_EQ(read_window_fullscreen(std::nullopt, "on").value, true);
  EXPECT_EQ(read_window_fullscreen(std::nullopt, "maybe").refusal, fullscreen_words);
}

// The words are taken in any mix of upper and lower case, but the whole text must match.
TEST(FullscreenSetting, EachSpellingIsTakenOrRefused) {
  for (const char* on : {"1", "true", "yes", "on", "TRUE", "Yes", "oN"}) {
    EXPECT_EQ(read_fullscreen_setting(on).value, true) << on;
    EXPECT_EQ(read_fullscreen_setting(on).refusal, "") << on;
  }
  // Empty and null mean off without a refusal. The cast gives the null the same type as the
  // literals, which the braced list needs to deduce its element type.
  for (const char* off : {"0", "false", "no", "off", "OFF", "No", "", static_cast<const char*>(nullptr)}) {
    EXPECT_EQ(read_fullscreen_setting(off).value, false) << (off ? off : "(unset)");
    EXPECT_EQ(read_fullscreen_setting(off).refusal, "") << (off ? off : "(unset)");
  }
  // Near misses: spaces or a line break around a word, a sign, a leading zero, and a word one
  // letter too long or too short. Only the refusal is checked, not the value that comes with it.
  for (const char* refused : {"maybe", " 1", "1 ", "2", "y", "onn", "tru", "01", "+1", "true\n"}) {
    EXPECT_EQ(read_fullscreen_setting(refused).refusal, fullscreen_words) << refused;
  }
}

// A forced name decides first; only when it is null or empty do the display and socket variables
// count, and either one that is not empty means Wayland.
TEST(WindowSystemSetting, TheVariableForcesEitherElseAWaylandCompositorIsChosenWhenNamedOrHanded) {
  struct Case {
    const char* forced;
    const char* wayland_display;
    const char* wayland_socket;
    WindowSystem chosen;
  };
  // A variable that is not set, as std::getenv reports it; the table tries it apart from the empty
  // string.
  const char* const none = nullptr;
  // For example, "x11" wins although both a display and a socket are given, and an empty display
  // with an empty socket names no compositor, which leaves X11.
  const std::vector<Case> cases = {
      {none, none, none, WindowSystem::x11},           {none, "wayland-1", none, WindowSystem::wayland},
      {none, none, "5", WindowSystem::wayland},         {none, "", "", WindowSystem::x11},
      {"", "wayland-1", none, WindowSystem::wayland},   {"x11", "wayland-1", "5", WindowSystem::x11},
      {"X11", "wayland-1", none, WindowSystem::x11},    {"wayland", none, none, WindowSystem::wayland},
      {"Wayland", none, none, WindowSystem::wayland},
  };
  for (const Case& test : cases) {
    const Parsed<WindowSystem> read = read_window_system_setting(test.forced, test.wayland_display, test.wayland_socket);
    EXPECT_EQ(read.value, test.chosen) << (test.forced ? test.forced : "(unset)");
    EXPECT_EQ(read.refusal, "") << (test.forced ? test.forced : "(unset)");
  }
  // Spaces, prefixes and longer words are refused; letter case alone is forgiven, as "X11" and
  // "Wayland" show above.
  for (const char* refused : {"x", "sdl", " x11", "x11 ", "wayland0", "X"}) {
    EXPECT_EQ(read_window_system_setting(refused, none, none).refusal, "ECRANS_WINDOW_SYSTEM must be x11 or wayland")
        << refused;
  }
}

TEST(WindowNumber, DecimalAndHexFrom1To32BitsAreTaken) {
  // Hex takes either prefix and either case of digits: "0X1a" is 1 x 16 + 10 = 26. Leading zeros
  // are fine in hex, so "0x00000010" is 16, though decimal refuses them.
  const std::vector<std::pair<const char*, unsigned long>> taken = {
      {"1", 1}, {"12345", 12345}, {"4294967295", 4294967295UL}, {"0xFFFFFFFF", 4294967295UL},
      {"0X1a", 26}, {"0x00400007", 0x400007}, {"0x400000", 0x400000}, {"0X10", 16}, {"0x00000010", 16},
  };
  for (const auto& [text, number] : taken) {
    EXPECT_EQ(read_window_number(text).value, number) << text;
    EXPECT_EQ(read_window_number(text).refusal, "") << text;
  }
  // Text that is not a number in either form. "00x10" belongs here and not with the leading zeros
  // below, because its prefix is not exactly 0x or 0X.
  for (const char* text : {"", "-1", " 5", "5 ", "+5", "root", "0x", "0xg", "1e3", "0x-1", "x10", "00x10", "0x 1"}) {
    EXPECT_EQ(read_window_number(text).refusal, not_a_window) << text;
  }
  // A leading zero in decimal could be read as octal elsewhere ("016" as 14): refused, saying why.
  for (const char* text : {"016", "012", "00", "0016"}) {
    EXPECT_EQ(read_window_number(text).refusal,
              "A screen saver's window number has no leading zero in decimal (hex is written 0x or 0X, then its digits)")
        << text;
  }
  // These are well-formed but out of range, so they get the range and not the "by its number"
  // line. A lone "0" is a range error, whereas "00" is a leading zero. 4294967296 is 2^32, which
  // would turn into 0 if cut to 32 bits, and 0x1FFFFFFFF would turn into the valid 0xFFFFFFFF; the
  // last two exceed 64 bits as well.
  for (const char* text : {"0", "0x0", "4294967296", "0x100000000", "0x1FFFFFFFF", "99999999999999999999",
                           "0xFFFFFFFFFFFFFFFFFF"}) {
    EXPECT_EQ(read_window_number(text).refusal, window_range) << text;
  }
}

}  // namespace
