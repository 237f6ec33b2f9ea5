// Listing and choosing the monitors with the Win32 calls.
#include "monitors.h"

#include <string>

#include "failure.h"
#include "windows_window.h"

namespace {

// The monitor's information; nothing when it cannot be read.
std::optional<MONITORINFO> monitor_info(HMONITOR monitor) {
  MONITORINFO info{};
  // GetMonitorInfoW fails unless the size is set before the call.
  info.cbSize = sizeof info;
  if (monitor == nullptr || !GetMonitorInfoW(monitor, &info)) return std::nullopt;
  return info;
}

// The primary monitor. Failure "No display could be opened (...)" when it cannot be read.
MONITORINFO primary_monitor() {
  // The point 0,0 lies on the primary monitor, whose top-left corner is the origin of the screen
  // coordinates.
  const std::optional<MONITORINFO> info = monitor_info(MonitorFromPoint(POINT{0, 0}, MONITOR_DEFAULTTOPRIMARY));
  if (!info) fail_no_display("the monitor cannot be read");
  return *info;
}

}  // namespace

std::vector<MONITORINFO> list_monitors() {
  std::vector<MONITORINFO> found;
  // The callback must be a plain function pointer, so the lambda captures nothing and gets the
  // list through the LPARAM. The enumeration ends before the call returns, so the local vector
  // outlives it.
  EnumDisplayMonitors(
      nullptr, nullptr,
      [](HMONITOR monitor, HDC, LPRECT, LPARAM list) -> BOOL {
        if (const std::optional<MONITORINFO> info = monitor_info(monitor)) {
          reinterpret_cast<std::vector<MONITORINFO>*>(list)->push_back(*info);
        }
        // Goes on after a monitor that cannot be read; that one is left out and the later ones
        // move up an index.
        return TRUE;
      },
      reinterpret_cast<LPARAM>(&found));
  if (found.empty()) found.push_back(primary_monitor());
  return found;
}

MONITORINFO chosen_monitor(std::optional<int> display) {
  if (!display) return primary_monitor();
  const std::vector<MONITORINFO> all = list_monitors();
  const int count = static_cast<int>(all.size());
  // With two monitors, 0 and 1 pass; -1 and 2 fail.
  if (*display < 0 || *display >= count) fail_missing_display(*display, count);
  return all[static_cast<size_t>(*display)];
}

RECT virtual_screen() {
  // The corner is negative when a monitor lies left of or above the primary one: two 1920 wide,
  // the second on the left, give left -1920 and right 1920.
  const int left = GetSystemMetrics(SM_XVIRTUALSCREEN), top = GetSystemMetrics(SM_YVIRTUALSCREEN);
  return {left, top, left + GetSystemMetrics(SM_CXVIRTUALSCREEN), top + GetSystemMetrics(SM_CYVIRTUALSCREEN)};
}

std::optional<MONITORINFO> monitor_of(HWND window) {
  return monitor_info(MonitorFromWindow(window, MONITOR_DEFAULTTONEAREST));
}

DisplayList list_win32_displays() {
  DisplayList list;
  const std::vector<MONITORINFO> all = list_monitors();
  for (size_t index = 0; index < all.size(); ++index) {
    // The index printed is the one chosen_monitor takes, as both read list_monitors.
    const RECT& area = all[index].rcMonitor;
    list.lines.push_back(std::to_string(index) + ": " + std::to_string(area.right - area.left) + "x" +
                         std::to_string(area.bottom - area.top) + " at " + std::to_string(area.left) + "," +
                         std::to_string(area.top));
  }
  return list;
}
