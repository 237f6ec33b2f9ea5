// The X display's monitors from XRandR, numbered as --display takes them.
#include "x_monitors.h"

#include <X11/extensions/Xrandr.h>

std::vector<XMonitor> list_x_monitors(Display* display) {
  std::vector<XMonitor> monitors;
  int event_base = 0, error_base = 0, count = 0;
  if (XRRQueryExtension(display, &event_base, &error_base)) {
    XRRMonitorInfo* info = XRRGetMonitors(display, DefaultRootWindow(display), True, &count);
    for (int i = 0; i < count; ++i) {
      XMonitor monitor{{info[i].x, info[i].y, info[i].width, info[i].height}, {}};
      if (info[i].name != None) {
        // Xlib allocates this string, so it is copied into the monitor before XFree releases it.
        char* name = XGetAtomName(display, info[i].name);
        if (name != nullptr) monitor.name = name;
        XFree(name);
      }
      // The primary monitor first, the others in the server's order.
      if (info[i].primary) {
        // If the server lists A, B, C and B is primary, the result is B, A, C, and B becomes
        // number 0.
        monitors.insert(monitors.begin(), monitor);
      } else {
        monitors.push_back(monitor);
      }
    }
    if (info != nullptr) XRRFreeMonitors(info);
  }
  // Also reached when the extension is missing. The result therefore holds at least one monitor,
  // and number 0 exists.
  if (monitors.empty()) {
    const int screen = DefaultScreen(display);
    monitors.push_back({{0, 0, DisplayWidth(display, screen), DisplayHeight(display, screen)}, {}});
  }
  return monitors;
}

std::vector<std::string> describe_monitors(const std::vector<XMonitor>& monitors) {
  std::vector<std::string> lines;
  for (size_t index = 0; index < monitors.size(); ++index) {
    const XMonitor& monitor = monitors[index];
    // The number is the position in the list, the same one choose_monitor takes. An unnamed second
    // monitor to the right of one 1280 wide could read "1: 1920x1080 at 1280,0".
    lines.push_back(std::to_string(index) + ": " + std::to_string(monitor.area.width) + "x" +
                    std::to_string(monitor.area.height) + " at " + std::to_string(monitor.area.x) + "," +
                    std::to_string(monitor.area.y) + (monitor.name.empty() ? "" : " (" + monitor.name + ")"));
  }
  return lines;
}

// The result refers to an element of the caller's list, so it is valid only while that list lives
// unchanged.
const XMonitor& choose_monitor(const std::vector<XMonitor>& monitors, std::optional<int> display) {
  const int chosen = display.value_or(0);
  // With two monitors, 0 and 1 pass and 2 fails here, before the indexing.
  if (chosen >= static_cast<int>(monitors.size())) fail_missing_display(chosen, static_cast<int>(monitors.size()));
  return monitors[static_cast<size_t>(chosen)];
}
