// What the Win32 platform is asked to show: its own window, the screen saver or its preview, with the
// settings of the window choice and the clock a test holds.
#pragma once

#include <windows.h>

#include <optional>

#include "platform.h"
#include "window_platform.h"

// How the program shows itself: its own window, a screen saver on every monitor (/s), or the preview
// of the screen saver settings (/p HWND).
enum class Mode { window, saver, preview };

// What the window platform was chosen with, read from the choice when it is made.
struct Launch {
  Mode mode = Mode::window;
  HWND parent = nullptr;           // the preview's window
  std::optional<int> scale;        // the command line's scale, which wins over ECRANS_SCALE
  std::optional<bool> fullscreen;  // the command line's full screen, which wins over ECRANS_FULLSCREEN
  std::optional<int> display;      // the monitor of the own window, in the order Windows lists them
  bool loop = false;               // the program's own end starts it again
  bool drift = false;              // the picture walks inside its black border
};

// The launch a window choice asks for on the own-window row (`saver_row` false) or the given-window
// row, where window 0 is the screen saver over every monitor and another the preview. Never fails.
Launch launch_of(const WindowChoice& choice, bool saver_row);

// For tests: ECRANS_CLOCK's text (nullptr when unset), HH:MM:SS.CC, holds the clock at that time of
// day, so that the picture is the one drawn at that instant; nothing when unset or empty. Failure
// "ECRANS_CLOCK must be a time of day HH:MM:SS.CC" for another text.
std::optional<TimeOfDay> read_held_clock(const char* text);
