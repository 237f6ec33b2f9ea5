// The desktop window on X11 through SDL.
#pragma once

#include <memory>

#include "window_platform.h"

// The desktop window platform's X11 form (see desktop_window.h), drawn through SDL.
std::unique_ptr<WindowPlatform> make_sdl_desktop_window_platform(WindowIcon icon, const WindowChoice& choice);

// The monitors as SDL numbers them on X11: "N: WIDTHxHEIGHT at X,Y (NAME)", or why none could be listed.
DisplayList list_sdl_displays();
