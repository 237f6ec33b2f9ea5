// The Wayland window platform: the program's own window (or, as a screen saver, a surface on every
// output) drawn on wl_shm, as the desktop row chooses it where Wayland is the window system.
#pragma once

#include <memory>

#include "window_platform.h"

// A new Wayland platform (not yet open). When it opens, it connects to the compositor and shows an
// xdg-shell window titled with the program's name at the largest whole scale that fits its output
// (or as ECRANS_SCALE, ECRANS_FULLSCREEN and the choice say), Alt+Enter switching full screen; a
// closed window ends the program normally. As a screen saver (choice.saver) it covers every output
// (only the one --display names, when it names one) with the picture drifting there, without a
// pointer, until the first key, click, touch or pointer motion past a few pixels on any of them ends
// the program normally. Failure for a refused setting, "There is no display N..." and "No display
// could be opened (...)". The icon is not shown: the compositors of the day take none from a client.
std::unique_ptr<WindowPlatform> make_wayland_window_platform(WindowIcon icon, const WindowChoice& choice);

// The compositor's outputs, one line each, numbered from 0 as --display takes them; or why none could
// be listed.
DisplayList list_wayland_displays();
