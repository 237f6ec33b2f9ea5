// The monitors on Windows, in real pixels: the programs declare themselves aware of each monitor's
// own scaling, so that Windows never stretches their windows.
#pragma once

#include <windows.h>

#include <optional>
#include <vector>

#include "window_platform.h"

// The monitors in the order Windows lists them; the primary one alone when it lists none. Failure
// "No display could be opened (...)" when not even that one can be read.
std::vector<MONITORINFO> list_monitors();

// The monitor an own window opens on: monitor `display` of list_monitors, else the primary one.
// Failure "There is no display N: ..." for a monitor that is not there, and as list_monitors.
MONITORINFO chosen_monitor(std::optional<int> display);

// The rectangle around every monitor, in screen pixels.
RECT virtual_screen();

// The monitor that holds most of the window; nothing when it cannot be read.
std::optional<MONITORINFO> monitor_of(HWND window);
