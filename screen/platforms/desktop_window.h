// The desktop window platform: the program's own window (on Linux, Wayland's or X11's as the environment
// chooses: linux_desktop.cpp;
// Win32 on Windows: windows_window.cpp).
#pragma once

#include <memory>

#include "window_platform.h"

// A new desktop window platform (not yet open) showing the icon. When it opens, it opens its own
// window after ECRANS_SCALE and ECRANS_FULLSCREEN; Failure for a refused setting, and "No display could
// be opened (...)". As a screen saver (choice.saver) the window is full screen on its display without
// a mouse pointer, the body starts again at its own end, and the first key, click, touch or mouse
// motion past a few pixels ends the program normally. The picture drifts inside its border when
// choice.drift says so, and by default as a screen saver. On Windows the icon is the executable's
// icon resource, and Alt+Enter switches between the window and full screen.
std::unique_ptr<WindowPlatform> make_desktop_window_platform(WindowIcon icon, const WindowChoice& choice);

// The monitors of the chosen window system: "N: WIDTHxHEIGHT at X,Y (NAME)", or why none
// could be listed.
DisplayList list_desktop_displays();
