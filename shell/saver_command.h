// Reading the command line Windows and the settings tools start a screen saver with (/s, /p HWND, /c,
// or with a dash), as the arguments the window runner reads. Pure: whether the running file is a screen saver is given.
#pragma once

#include <string>
#include <vector>

// What a screen saver's command line asks for: the program in a window, with the arguments the
// window runner reads (`arguments`), or the screen saver's settings (owned by the window `owner`, 0
// for none); when `refusal` is not empty, the one line that says why the command line was refused.
struct SaverCommand {
  enum class Kind { window, settings };
  Kind kind = Kind::window;
  std::vector<std::string> arguments;
  unsigned long owner = 0;
  std::string refusal;
};

// The command of `arguments` (after the program's name): /s (full screen on every monitor) gives
// -root, /p HWND or /p:HWND (the settings' preview) gives -window-id HWND, /c, /c:HWND or /c HWND
// gives the settings, as does no argument at all for a screen saver file (`screen_saver_file`); each
// switch also with a dash for its slash (-s, -p HWND, -c) and its letter in either case. Any other
// command line goes to the window runner as it is, which takes or refuses it, as it does the window
// number of /p. Refused, with a line that names the arguments in their order: one of these switches
// with a missing or extra argument, and /c with a window number that is not one.
SaverCommand read_saver_command(const std::vector<std::string>& arguments, bool screen_saver_file);
