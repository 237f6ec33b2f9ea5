// The programs' command line, read with CLI11 under the settings' rule for numbers.
#include "command_line.h"

#include <CLI/CLI.hpp>

#include <algorithm>
#include <limits>
#include <optional>

#include "numbers.h"
#include "window_settings.h"

namespace {

// A CLI11 check that the text is a decimal number from `least` up (to the largest int).
CLI::Validator whole_number_from(uint64_t least) {
  const std::string description = "a whole number from " + std::to_string(least);
  return CLI::Validator(
      [least, description](const std::string& text) {
        const std::optional<uint64_t> number = read_decimal(text);
        const bool fits = number && *number >= least && *number <= std::numeric_limits<int>::max();
        return fits ? std::string() : "expected " + description + ", not \"" + text + "\"";
      },
      "");
}

// The screen saver's window number, checked as read_window_number checks it.
CLI::Validator window_number_check() {
  return CLI::Validator([](const std::string& text) { return read_window_number(text).refusal; }, "");
}

// The two options xscreensaver gives with one dash, in the spelling the parser knows.
std::vector<std::string> with_two_dashes(const std::vector<std::string>& arguments) {
  std::vector<std::string> spelled;
  for (const std::string& argument : arguments) {
    spelled.push_back(argument == "-root" || argument == "-window-id" ? "-" + argument : argument);
  }
  return spelled;
}

// The values the options are read into.
struct Values {
  bool fullscreen = false, window = false, drift = false, no_drift = false, root = false, list_displays = false;
  std::string scale, display, window_id;
};

// The parser of the program's options, reading into `values` and `choice`.
void describe_options(CLI::App& app, Values& values, WindowChoice& choice) {
  app.set_help_flag("-h,--help", "show this help and end");
  app.set_version_flag("--version", app.get_name() + " (ecrans) " + ECRANS_VERSION,
                       "show the program, project and version and end");
  app.add_flag("--fullscreen", values.fullscreen, "start full screen, without a mouse pointer");
  app.add_flag("--window", values.window, "start in a window");
  app.add_option("--scale", values.scale, "the window's integer scale (1: 640x480); by default the largest that fits")
      ->check(whole_number_from(1))
      ->type_name("N");
  app.add_option("--display", values.display, "open on monitor N, counted from 0 (see --list-displays)")
      ->check(whole_number_from(0))
      ->type_name("N");
  app.add_flag("--list-displays", values.list_displays, "list the monitors, one line each with its number, and end");
  app.add_flag("--loop", choice.loop, "never end by itself: at its own end start again (the keys still end it)");
  app.add_flag("--saver", choice.saver, "as a screen saver: full screen, no mouse pointer, ends on the first input");
  app.add_flag("--drift", values.drift, "move the picture slowly inside its border");
  app.add_flag("--no-drift", values.no_drift, "keep the picture still");
  app.add_flag("--root", values.root, "draw into the screen saver's window, or the root window (also -root)");
  app.add_option("--window-id", values.window_id, "draw into the screen saver's window ID (also -window-id)")
      ->check(window_number_check())
      ->type_name("ID");
  app.footer("--fullscreen, --window and --scale win over ECRANS_FULLSCREEN and ECRANS_SCALE.\n"
             "One place at a time: --fullscreen, --window, --saver and --root or --window-id exclude each\n"
             "other; --scale is for a window (and a screen saver's window, as its largest scale), not with\n"
             "--fullscreen or --saver. Numbers are decimal without a leading zero; a window ID may also be\n"
             "hex after 0x or 0X (0x00400007 and 0X400007 alike).\n");
}

// The screen saver's window that the options and XSCREENSAVER_WINDOW choose, or nothing for the
// program's own; a refusal for a bad XSCREENSAVER_WINDOW.
Parsed<std::optional<unsigned long>> saver_window(const Values& values, const char* xscreensaver_window) {
  if (!values.window_id.empty()) return {read_window_number(values.window_id).value, {}};
  if (xscreensaver_window != nullptr && *xscreensaver_window != '\0') {
    const Parsed<unsigned long> number = read_window_number(xscreensaver_window);
    if (!number.refusal.empty()) return {std::nullopt, number.refusal};
    return {number.value, {}};
  }
  if (values.root) return {0UL, {}};
  return {std::nullopt, {}};
}

// The first two options given that exclude each other, as "A and B exclude each other", or empty:
// one place to show the picture (the desktop's full screen, a window, the screen saver's desktop mode
// or the screen saver's window), --scale only for a window or a screen saver's window, and a drift
// either on or off.
std::string conflicting_options(const Values& values, const WindowChoice& choice) {
  const bool window_id = !values.window_id.empty(), scale = !values.scale.empty();
  const struct {
    const char *first, *second;
    bool both;
  } pairs[] = {
      {"--fullscreen", "--window", values.fullscreen && values.window},
      {"--saver", "--window", choice.saver && values.window},
      {"--saver", "--root", choice.saver && values.root},
      {"--saver", "--window-id", choice.saver && window_id},
      {"--fullscreen", "--root", values.fullscreen && values.root},
      {"--fullscreen", "--window-id", values.fullscreen && window_id},
      {"--window", "--root", values.window && values.root},
      {"--window", "--window-id", values.window && window_id},
      {"--scale", "--fullscreen", scale && values.fullscreen},
      {"--scale", "--saver", scale && choice.saver},
      {"--drift", "--no-drift", values.drift && values.no_drift},
  };
  for (const auto& pair : pairs) {
    if (pair.both) return std::string(pair.first) + " and " + pair.second + " exclude each other";
  }
  return {};
}

// The one line that refuses a command line.
std::string refused(std::string_view program_name, std::string what) {
  std::replace(what.begin(), what.end(), '\n', ' ');
  const std::string name(program_name);
  return name + ": " + what + " (see " + name + " --help)";
}

// The refusal of the arguments the parser did not take, named in the order they were given.
std::string not_expected(const std::vector<std::string>& extras) {
  std::string line = extras.size() == 1 ? "The following argument was not expected:"
                                        : "The following arguments were not expected:";
  for (const std::string& argument : extras) line += " " + argument;
  return line;
}

}  // namespace

std::string command_line_help(std::string_view program_name) {
  CLI::App app("", std::string(program_name));
  Values values;
  WindowChoice choice;
  describe_options(app, values, choice);
  return app.help();
}

CommandLine read_command_line(std::string_view program_name, const std::vector<std::string>& arguments,
                              const char* xscreensaver_window) {
  CommandLine line;
  CLI::App app("", std::string(program_name));
  Values values;
  describe_options(app, values, line.choice);
  app.allow_extras();  // kept, so that the refusal names them in their order
  std::vector<std::string> reversed = with_two_dashes(arguments);
  std::reverse(reversed.begin(), reversed.end());  // CLI11 takes a vector last argument first
  try {
    app.parse(reversed);
  } catch (const CLI::CallForHelp&) {
    line.answer = app.help();
    return line;
  } catch (const CLI::CallForVersion& version) {
    line.answer = std::string(version.what()) + "\n";
    return line;
  } catch (const CLI::ParseError& error) {
    line.refusal = refused(program_name, error.what());
    return line;
  }
  if (!app.remaining().empty()) {
    line.refusal = refused(program_name, not_expected(app.remaining()));
    return line;
  }
  const std::string conflict = conflicting_options(values, line.choice);
  if (!conflict.empty()) {
    line.refusal = refused(program_name, conflict);
    return line;
  }
  line.list_displays = values.list_displays;
  if (values.fullscreen || values.window) line.choice.fullscreen = values.fullscreen;
  if (!values.scale.empty()) line.choice.scale = static_cast<int>(*read_decimal(values.scale));
  if (!values.display.empty()) line.choice.display = static_cast<int>(*read_decimal(values.display));
  if (values.drift || values.no_drift) line.choice.drift = values.drift;
  const Parsed<std::optional<unsigned long>> saver = saver_window(values, xscreensaver_window);
  if (!saver.refusal.empty()) {
    line.refusal = saver.refusal;
    return line;
  }
  if (saver.value) {
    line.choice.kind = WindowKind::given;
    line.choice.window = *saver.value;
  }
  return line;
}
