// What a window platform is, whichever backend draws it: presenting into a window, its icon, and
// which kind of window a program shows itself in.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform.h"

// A platform that shows the frame in a window.
class WindowPlatform : public Platform {
 public:
  // Shows the pixels changed since the last present (everything after an expose) without waiting.
  virtual void present(const Frame& frame) = 0;
  // Whether a program body that ended by itself starts again: in a screen saver's window, until the
  // screen saver ends the program (SIGTERM or the window destroyed); in a desktop window with --loop,
  // until the window is closed.
  virtual bool runs_again() const = 0;
};

// A square picture for the window's icon: size x size pixels of red, green, blue and alpha bytes, row
// by row from the top; size 0 for none.
struct WindowIcon {
  int size = 0;
  const uint8_t* rgba = nullptr;
};

// Where and how a program shows itself: the name of a window platform ("desktop": its own window on X11
// or Wayland; "saver": a screen saver's X11 window) and, for a screen saver, the window's number (0: the
// root window); then what the command line asked for, each unset (or false) by default. A scale or full
// screen given here wins over ECRANS_SCALE and ECRANS_FULLSCREEN.
struct WindowChoice {
  std::string platform = "desktop";
  unsigned long window = 0;
  std::optional<int> scale;        // a whole scale, checked against the display when the window opens
  std::optional<bool> fullscreen;  // true: full screen; false: a window
  std::optional<int> display;      // the monitor, counted from 0 as the window system lists them
  bool loop = false;               // the program's own end starts its body again on a fresh machine
  bool saver = false;              // full screen, cursor hidden, ends on the first input with status 0
  std::optional<bool> drift;       // the frame moves inside its border; unset: on in the saver modes
};

// Fails with the one sentence "No display could be opened (DETAIL)", for any window platform.
[[noreturn]] void fail_no_display(const std::string& detail);

// A new window platform of the chosen name (not yet open) showing the icon as the choice asks. Failure "No window platform
// is named ..." for a name no platform has.
std::unique_ptr<WindowPlatform> make_window_platform(WindowIcon icon, const WindowChoice& choice);

// The monitors a desktop window can be shown on, one line each, numbered from 0 as --display takes
// them; or, when no display can be opened, `refusal` says why in one line.
struct DisplayList {
  std::vector<std::string> lines;
  std::string refusal;
};
DisplayList list_window_displays();
