// What a window platform is, whichever backend draws it: presenting into a window, its icon, which
// kind of window a program shows itself in, and the factory the system's table answers.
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

// Which window a program shows itself in: its own (a desktop window, also in the saver mode), or one
// that another program gives it by number (a screen saver's window, or its settings' preview). Each
// system's table (table_*.cpp) names the technology that draws each kind.
enum class WindowKind { own, given };

// Where and how a program shows itself: the kind of window and, for a given window, its number (0:
// the root window, or on Windows every monitor); then what the command line asked for, each unset (or
// false) by default. A scale or full screen given here wins over ECRANS_SCALE and ECRANS_FULLSCREEN.
struct WindowChoice {
  WindowKind kind = WindowKind::own;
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

// Fails with the one sentence "There is no display CHOSEN: the displays are 0 to COUNT - 1 (see
// --list-displays)", for any window platform asked for a monitor it does not have.
[[noreturn]] void fail_missing_display(int chosen, int count);

// Fails with the one sentence "The screen saver's window does not exist", for any platform given a
// screen saver's window that is not there.
[[noreturn]] void fail_missing_saver_window();

// A new window platform (not yet open) of the chosen kind, showing the icon as the choice asks, from
// the system's table; the platform's own failures when it opens.
std::unique_ptr<WindowPlatform> make_window_platform(WindowIcon icon, const WindowChoice& choice);

// The monitors a desktop window can be shown on, one line each, numbered from 0 as --display takes
// them; or, when no display can be opened, `refusal` says why in one line.
struct DisplayList {
  std::vector<std::string> lines;
  std::string refusal;
};
DisplayList list_window_displays();
