// The Win32 window platform: both kinds of window on Windows, and the monitors.
#pragma once

#include <memory>

#include "window_platform.h"

// A new platform (not yet open) showing the frame in its own window after ECRANS_SCALE and
// ECRANS_FULLSCREEN, or full screen on every monitor in the saver mode; the icon is the executable's
// icon resource, and Alt+Enter switches between the window and full screen. Failure for a refused
// setting, and "No display could be opened (...)".
std::unique_ptr<WindowPlatform> make_win32_window_platform(WindowIcon icon, const WindowChoice& choice);

// A new platform (not yet open) for a given window: window 0 is a topmost window over every monitor,
// out of the task bar and the window switcher and covering the monitors again when they change, that
// ends the program with status 0 on a key, a click, the pointer moved past the saver's threshold or
// another program's window coming to the front; another number is the screen saver settings' preview
// window, drawn into until it goes ("The screen saver's window does not exist" when it is not there).
// In both the picture drifts unless the choice says not.
std::unique_ptr<WindowPlatform> make_win32_saver_platform(const WindowChoice& choice);

// The monitors as Windows lists them: "N: WIDTHxHEIGHT at X,Y".
DisplayList list_win32_displays();
