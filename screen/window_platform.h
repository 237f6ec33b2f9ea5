// The SDL2 window platform: shows the frame at an integer scale and turns key events into keystrokes.
#pragma once

#include <cstdint>
#include <memory>

#include "machine.h"
#include "platform.h"

// A platform that shows the frame in a window.
class WindowPlatform : public Platform {
 public:
  // Shows the pixels changed since the last present (everything after an expose) without waiting.
  virtual void present(const Frame& frame) = 0;
};

// A square picture for the window's icon: size x size pixels of red, green, blue and alpha bytes, row
// by row from the top; size 0 for none.
struct WindowIcon {
  int size = 0;
  const uint8_t* rgba = nullptr;
};

// A new window platform (not yet open) showing the icon. ECRANS_SCALE and ECRANS_FULLSCREEN are read
// when it opens; it opens on X11 or Wayland, or fails with "No display could be opened (...)".
std::unique_ptr<WindowPlatform> make_window_platform(WindowIcon icon);

// Runs a program in its window with the default drive C and returns its exit status (0 or 255).
int run_in_window(const std::string& program_name, ProgramBody body, WindowIcon icon);
