// A program's command line: where and how it shows itself, or the help, version or display list it
// asks for instead of a run. Pure: the texts are given, nothing is read from the environment here.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "window_platform.h"

// What a command line asks for. When `answer` is not empty the program prints it on standard output
// and ends with status 0 without a run (--help, --version); when `refusal` is not empty the program
// writes that one line on standard error and ends with status 2 without a run; `list_displays` asks
// for the window system's monitors, one line each, instead of a run.
struct CommandLine {
  WindowChoice choice;
  bool list_displays = false;
  std::string answer;
  std::string refusal;
};

// The program's command line: its arguments (after its name) and XSCREENSAVER_WINDOW's text (nullptr
// when unset). -h/--help, --version, --list-displays, --fullscreen or --window, --scale N (from 1),
// --display N (from 0), --loop, --saver, --drift or --no-drift, and a screen saver's --root and
// --window-id ID (a number from 1 to 0xFFFFFFFF, decimal or hex), these two also with one dash, as
// xscreensaver gives them. --window-id names the saver's window and wins over --root and over
// XSCREENSAVER_WINDOW; --root alone takes XSCREENSAVER_WINDOW's window or else the root window;
// without either, XSCREENSAVER_WINDOW's window or else the program's own. A bad option or value, or a
// bad XSCREENSAVER_WINDOW, is refused with one line naming it.
CommandLine read_command_line(std::string_view program_name, const std::vector<std::string>& arguments,
                              const char* xscreensaver_window);

// The help text, beginning with the usage line.
std::string command_line_help(std::string_view program_name);
