// The Win32 platform as the screen saver: a topmost window over every monitor, kept out of the task
// bar and the window switcher, that ends on input or when another program takes the front, as the
// system's own screen saver procedure does, and covers the monitors again when they change.
#include <windowsx.h>

#include "common/saver_input.h"
#include "monitors.h"
#include "win32_platform.h"

namespace {

constexpr DWORD saver_extended_style = WS_EX_TOPMOST | WS_EX_TOOLWINDOW;
constexpr DWORD saver_style = WS_POPUP | WS_VISIBLE;

// Where the pointer is now; nothing when it cannot be read.
std::optional<POINT> pointer_position() {
  POINT at;
  if (!GetCursorPos(&at)) return std::nullopt;
  return at;
}

// Whether the window that activation goes to is none or another thread's: the screen saver is then no
// longer in front. Between the screen saver's own windows it is not.
bool goes_elsewhere(HWND activated) {
  return activated == nullptr || GetWindowThreadProcessId(activated, nullptr) != GetCurrentThreadId();
}

}  // namespace

// One window over each monitor, so that no monitor keeps showing the desktop; each shows the picture
// at its own scale. The pointer is hidden; where it is now is the start of its motion (where it
// cannot be read, its first motion tells).
void Win32WindowPlatform::open_saver_windows() {
  pointer_start_ = pointer_position();
  covered_screen_ = virtual_screen();
  for (const MONITORINFO& monitor : list_monitors()) {
    create_window(saver_extended_style, saver_style, monitor.rcMonitor, nullptr);
  }
  ShowCursor(FALSE);
  SetForegroundWindow(views_.front().window);
}

// After a change of the monitors: the first windows move onto the monitors as they now are, those
// beyond their number go, and a new monitor gets a window of its own. The system may have moved the
// pointer with the monitors: where it is now is the start of its motion.
void Win32WindowPlatform::cover_monitors() {
  monitors_changed_ = false;
  const std::vector<MONITORINFO> monitors = list_monitors();
  while (views_.size() > monitors.size()) {
    const HWND window = views_.back().window;
    views_.pop_back();
    if (window == nullptr) continue;
    SetWindowLongPtrW(window, GWLP_USERDATA, 0);  // no longer the program's: its going ends nothing
    DestroyWindow(window);
  }
  for (size_t index = 0; index < monitors.size(); ++index) {
    const RECT& area = monitors[index].rcMonitor;
    if (index == views_.size()) {
      create_window(saver_extended_style, saver_style, area, nullptr);
    } else if (views_[index].window != nullptr) {
      SetWindowPos(views_[index].window, HWND_TOPMOST, area.left, area.top, area.right - area.left,
                   area.bottom - area.top, SWP_NOACTIVATE);
    }
  }
  pointer_start_ = pointer_position();
  covered_screen_ = virtual_screen();
  full_present_needed_ = true;
}

// The screen saver's own messages: a key, a click, the wheel or the pointer moved past the saver's
// threshold end it, and so does losing the front to another program; a change of the monitors or of
// their scaling has the windows cover the monitors again; no other screen saver starts over it.
std::optional<LRESULT> Win32WindowPlatform::handle_saver(HWND, UINT message, WPARAM parameter, LPARAM detail) {
  switch (message) {
    case WM_KEYDOWN: case WM_SYSKEYDOWN: case WM_LBUTTONDOWN: case WM_RBUTTONDOWN: case WM_MBUTTONDOWN:
    case WM_XBUTTONDOWN: case WM_MOUSEWHEEL: case WM_MOUSEHWHEEL:
      end_saver();
      return 0;
    case WM_MOUSEMOVE: {
      // Where the pointer was on the screen when the message was sent: a window moved with the
      // monitors since then would misplace its client coordinates.
      const DWORD position = GetMessagePos();
      const POINT at{GET_X_LPARAM(position), GET_Y_LPARAM(position)};
      const RECT screen = virtual_screen();
      if (!EqualRect(&covered_screen_, &screen)) {
        // The monitors changed under the pointer, which the system may move with them before the
        // windows hear of the change: no motion of the user's, and the monitors are covered again.
        monitors_changed_ = true;
      } else if (!pointer_start_) {
        pointer_start_ = at;
      } else if (passes_saver_motion(at.x - pointer_start_->x, at.y - pointer_start_->y)) {
        end_saver();
      }
      return 0;
    }
    case WM_ACTIVATEAPP:
      if (parameter == FALSE) end_saver();
      break;
    case WM_ACTIVATE:
      if (LOWORD(parameter) == WA_INACTIVE && goes_elsewhere(reinterpret_cast<HWND>(detail))) end_saver();
      break;
    case WM_DISPLAYCHANGE:
    case WM_DPICHANGED:
      monitors_changed_ = true;
      return 0;
    case WM_SYSCOMMAND:
      if ((parameter & 0xFFF0) == SC_SCREENSAVE) return 0;
      break;
    default:
      break;
  }
  return std::nullopt;
}
