// The Win32 platform's own window: on the chosen monitor at the requested or the largest fitting
// scale, full screen by setting or Alt+Enter, and whole pixels when it moves to a monitor of another
// scaling.
#include <cstdlib>

#include "failure.h"
#include "monitors.h"
#include "win32_platform.h"
#include "window_settings.h"

namespace {

// The size a window's frame adds around its client area, as the system draws it at the window's
// monitor's scaling. Failure "No display could be opened (...)" when the window's size cannot be read.
SIZE frame_margin(HWND window) {
  RECT outer, client;
  if (!GetWindowRect(window, &outer) || !GetClientRect(window, &client)) {
    fail_no_display("a window's size cannot be read");
  }
  return {(outer.right - outer.left) - client.right, (outer.bottom - outer.top) - client.bottom};
}

int width_of(const RECT& rect) { return rect.right - rect.left; }
int height_of(const RECT& rect) { return rect.bottom - rect.top; }

}  // namespace

// The program's own window in the work area of its monitor (without the task bar), at the requested
// scale or the largest whose window fits there with its frame; or full screen. The window is made on
// its monitor first, so that its frame is the one drawn at that monitor's scaling.
void Win32WindowPlatform::open_own_window() {
  const MONITORINFO info = chosen_monitor(launch_.display);
  const RECT& work = info.rcWork;
  const int display_width = width_of(info.rcMonitor), display_height = height_of(info.rcMonitor);
  const Parsed<int> requested =
      read_window_scale(launch_.scale, std::getenv("ECRANS_SCALE"), display_width, display_height);
  if (!requested.refusal.empty()) fail(requested.refusal.c_str());
  const Parsed<bool> fullscreen = read_window_fullscreen(launch_.fullscreen, std::getenv("ECRANS_FULLSCREEN"));
  if (!fullscreen.refusal.empty()) fail(fullscreen.refusal.c_str());
  const HWND window = create_window(
      0, WS_OVERLAPPEDWINDOW, RECT{work.left, work.top, work.left + frame_width, work.top + frame_height}, nullptr);
  const SIZE margin = frame_margin(window);
  int scale = requested.value;
  for (int candidate = fitting_scale(display_width, display_height); scale == 0; --candidate) {
    if (candidate == 1 || (frame_width * candidate + margin.cx <= width_of(work) &&
                           frame_height * candidate + margin.cy <= height_of(work))) {
      scale = candidate;
    }
  }
  const int width = frame_width * scale + margin.cx, height = frame_height * scale + margin.cy;
  SetWindowPos(window, nullptr, work.left + std::max(0, (width_of(work) - width) / 2),
               work.top + std::max(0, (height_of(work) - height) / 2), width, height, SWP_NOZORDER | SWP_NOACTIVATE);
  if (fullscreen.value) set_fullscreen(true);
  ShowWindow(window, SW_SHOW);
  SetForegroundWindow(window);
}

// Alt+Enter: between the window and full screen on its monitor, without the frame and the pointer.
// Where the window's place or its monitor cannot be read, the window stays as it is.
void Win32WindowPlatform::set_fullscreen(bool on) {
  const HWND window = views_.front().window;
  if (on == fullscreen_ || window == nullptr) return;
  if (on) {
    windowed_placement_.length = sizeof windowed_placement_;
    const std::optional<MONITORINFO> monitor = monitor_of(window);
    if (!monitor || !GetWindowPlacement(window, &windowed_placement_)) return;
    const RECT& place = monitor->rcMonitor;
    SetWindowLongPtrW(window, GWL_STYLE, (GetWindowLongPtrW(window, GWL_STYLE) & ~WS_OVERLAPPEDWINDOW) | WS_POPUP);
    SetWindowPos(window, HWND_TOP, place.left, place.top, width_of(place), height_of(place),
                 SWP_FRAMECHANGED | SWP_NOOWNERZORDER);
  } else {
    SetWindowLongPtrW(window, GWL_STYLE, (GetWindowLongPtrW(window, GWL_STYLE) & ~WS_POPUP) | WS_OVERLAPPEDWINDOW);
    SetWindowPlacement(window, &windowed_placement_);
    SetWindowPos(window, nullptr, 0, 0, 0, 0,
                 SWP_FRAMECHANGED | SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOOWNERZORDER);
  }
  fullscreen_ = on;
}

// The own window's messages: Alt+Enter, the smallest size (the frame at scale 1), and a move to a
// monitor of another scaling, where the window takes the size the system proposes (its picture at
// the whole scale that fits there) or, full screen, covers its new monitor.
std::optional<LRESULT> Win32WindowPlatform::handle_own_window(HWND window, UINT message, WPARAM parameter,
                                                              LPARAM detail) {
  switch (message) {
    case WM_SYSKEYDOWN:
    case WM_KEYDOWN:
      if (parameter != VK_RETURN || (detail & (1 << 29)) == 0) return std::nullopt;
      if ((detail & (1 << 30)) == 0) set_fullscreen(!fullscreen_);  // not on the key's repeats
      return 0;
    case WM_GETMINMAXINFO: {
      RECT outer, client;
      if (fullscreen_ || !GetWindowRect(window, &outer) || !GetClientRect(window, &client)) return 0;
      auto* limits = reinterpret_cast<MINMAXINFO*>(detail);
      limits->ptMinTrackSize = {frame_width + width_of(outer) - client.right,
                                frame_height + height_of(outer) - client.bottom};
      return 0;
    }
    case WM_DPICHANGED: {
      const std::optional<MONITORINFO> monitor = monitor_of(window);
      const RECT place = fullscreen_ && monitor ? monitor->rcMonitor : *reinterpret_cast<const RECT*>(detail);
      SetWindowPos(window, nullptr, place.left, place.top, width_of(place), height_of(place),
                   SWP_NOZORDER | SWP_NOACTIVATE);
      return 0;
    }
    default: return std::nullopt;
  }
}
