// The Xlib backend's own windows: a desktop window, or a screen saver's full-screen windows.
#pragma once

#include <memory>

#include "window_platform.h"

// A new platform (not yet open) that opens its own X11 window when it opens: on the monitor --display
// names (the first by default), at --scale or ECRANS_SCALE, else the largest integer scale whose
// window fits the desktop's free area with its frame, centred there; full screen with --fullscreen or
// ECRANS_FULLSCREEN, and back and forth with Alt+Enter (a window manager asked through
// _NET_WM_STATE; without one the window covers its monitor itself), without a mouse pointer there.
// The close button ends the program normally, as does the window destroyed by another client.
// As a screen saver (choice.saver): one full-screen window per monitor (only the one --display
// names, when it names one), each at its own scale and drifting unless the choice says not, without
// a pointer; the body starts again at its own end, and the first key, click or pointer motion of more
// than a few pixels from where it stood ends the program normally (on the failure screen, a key).
// Failure for a refused setting, "There is no display N..." and "No display could be opened (...)".
// A lost connection to the display ends the process at once with one line naming it and status 255.
std::unique_ptr<WindowPlatform> make_xlib_window_platform(WindowIcon icon, const WindowChoice& choice);

// The X display's monitors as XRandR lists them, "N: WIDTHxHEIGHT at X,Y (NAME)", or why none could
// be listed.
DisplayList list_xlib_displays();
