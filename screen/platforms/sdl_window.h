// The desktop window platform: shows the frame at an integer scale and turns key events into keystrokes.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform.h"

// A platform that shows the frame in a window.
class WindowPlatform : public Platform {
 public:
  // Shows the pixels changed since the last present (everything after an expose) without waiting.
  virtual void present(const Frame& frame) = 0;
  // Whether a program body that ended by itself starts again: in a screen saver's window, until the
  // screen saver ends the program (SIGTERM or the window destroyed).
  virtual bool runs_again() const = 0;
};

// A square picture for the window's icon: size x size pixels of red, green, blue and alpha bytes, row
// by row from the top; size 0 for none.
struct WindowIcon {
  int size = 0;
  const uint8_t* rgba = nullptr;
};

// A new window platform (not yet open) showing the icon, given the command line's arguments. When it
// opens, the arguments -root, -window-id ID or -root -window-id ID, or XSCREENSAVER_WINDOW, make it
// draw into a screen saver's X11 window (the platform of saver_window.h); otherwise it opens its own window on X11 or Wayland after ECRANS_SCALE and
// ECRANS_FULLSCREEN. Failure for other arguments, and "No display could be opened (...)".
std::unique_ptr<WindowPlatform> make_window_platform(WindowIcon icon, std::vector<std::string> arguments);
