// The desktop window platform: shows the frame at an integer scale and turns key events into keystrokes.
#pragma once

#include <memory>

#include "platform.h"

// A platform that shows the frame in a window.
class WindowPlatform : public Platform {
 public:
  // Shows the pixels changed since the last present (everything after an expose) without waiting.
  virtual void present(const Frame& frame) = 0;
};

// A new window platform (not yet open). ECRANS_SCALE and ECRANS_FULLSCREEN are read when it opens.
std::unique_ptr<WindowPlatform> make_window_platform();
