// The screen saver's window drawn through SDL: a window that another program owns and hands over.
#pragma once

#include <memory>

#include "window_platform.h"

// A new platform (not yet open) that draws into the screen saver's X11 window `window` (0: the root
// window), which keeps its keys and clicks; its own end starts the program again until the window is
// destroyed or the program told to end. Failure "No display could be opened (...)" when it opens.
std::unique_ptr<WindowPlatform> make_sdl_saver_window_platform(unsigned long window);
