// The SDL window platform: the program's own window, on X11 or Wayland.
#pragma once

#include <memory>

#include "window_platform.h"

// A new desktop window platform (not yet open) showing the icon. When it opens, it opens its own
// window after ECRANS_SCALE and ECRANS_FULLSCREEN; Failure for a refused setting, and "No display could
// be opened (...)". As a screen saver (choice.saver) the window is full screen on its display without
// a mouse pointer, the body starts again at its own end, and the first key, click, touch or mouse
// motion past the saver's threshold (common/saver_input.h) ends the program normally. The picture
// drifts inside its border when choice.drift says so, and by default as a screen saver.
std::unique_ptr<WindowPlatform> make_sdl_window_platform(WindowIcon icon, const WindowChoice& choice);

// The monitors as SDL numbers them on X11 or Wayland: "N: WIDTHxHEIGHT at X,Y (NAME)", or why none
// could be listed.
DisplayList list_sdl_displays();
