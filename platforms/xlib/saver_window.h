// The screen saver's window platform: the frame drawn with plain Xlib into a window another program owns.
#pragma once

#include <memory>

#include "window_platform.h"

// A new platform (not yet open) that draws into the chosen X11 window (0: the root window of the
// default screen) at the largest integer scale that fits (at most the choice's scale, when it gives
// one), or shrunk in a window smaller than the frame, on black: drifting inside the black border once
// a minute unless the choice turns the drift off, else centred; it takes no keys, and its program starts again after its own end until the
// window is destroyed or SIGTERM or SIGINT arrives. Opening fails with "No display could be opened
// (...)" without an X display and with one line naming the window when it does not exist; a request
// the server refuses about anything but that window fails too. A lost connection to the display ends
// the process at once with one line naming the display and status 255.
std::unique_ptr<WindowPlatform> make_xlib_saver_platform(const WindowChoice& choice);
