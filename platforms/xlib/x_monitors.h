// The monitors of an X display, as XRandR lists them, for --display and --list-displays.
#pragma once

#include <X11/Xlib.h>

#include <string>
#include <vector>

#include "window_hints.h"
#include "window_platform.h"

// A monitor: its place on the screen and its name ("" when it has none).
struct XMonitor {
  XArea area;
  std::string name;
};

// The display's active monitors in XRandR's order (the primary first); the whole screen as one
// unnamed monitor when the server lists none. Never fails.
std::vector<XMonitor> list_x_monitors(Display* display);

// The lines of --list-displays: "N: WIDTHxHEIGHT at X,Y (NAME)", without the name when there is none.
std::vector<std::string> describe_monitors(const std::vector<XMonitor>& monitors);

// The monitor --display names (the first when none is named); Failure "There is no display N: the
// displays are 0 to M (see --list-displays)".
const XMonitor& choose_monitor(const std::vector<XMonitor>& monitors, std::optional<int> display);
