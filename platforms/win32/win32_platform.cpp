// The Win32 window platform's opening, waits, presents and messages, and its factories: both rows of
// the window platforms' table on Windows.
#include "win32_platform.h"

#include <algorithm>
#include <cstdlib>

#include "common/real_clock.h"
#include "failure.h"
#include "windows_names.h"
#include "windows_window.h"

namespace {

constexpr int settle_ms = 300;  // the pause before a key is taken as the answer to a report
constexpr wchar_t class_name[] = L"ecrans";

// The executable's icon resource at the system's size of `metric_x` x `metric_y`, shared: the system
// keeps it for the window class, which lives as long as the process; nothing when it cannot be loaded.
HICON shared_icon(HINSTANCE instance, int metric_x, int metric_y) {
  return static_cast<HICON>(LoadImageW(instance, MAKEINTRESOURCEW(1), IMAGE_ICON, GetSystemMetrics(metric_x),
                                       GetSystemMetrics(metric_y), LR_DEFAULTCOLOR | LR_SHARED));
}

}  // namespace

Win32WindowPlatform::~Win32WindowPlatform() {
  for (const View& view : views_) {
    if (IsWindow(view.window)) {
      SetWindowLongPtrW(view.window, GWLP_USERDATA, 0);
      DestroyWindow(view.window);
    }
  }
}

void Win32WindowPlatform::open(std::string_view title) {
  if (!views_.empty()) return;
  clock_ = read_held_clock(std::getenv("ECRANS_CLOCK"));
  title_ = utf16_of(title);
  if (launch_.mode == Mode::preview && !IsWindow(launch_.parent)) fail_missing_saver_window();
  register_class();
  drift_ = DriftClock(launch_.drift);
  drift_step_ = drift_.step();
  switch (launch_.mode) {
    case Mode::saver: open_saver_windows(); break;
    case Mode::preview: open_preview(); break;
    default: open_own_window(); break;
  }
}

TimeOfDay Win32WindowPlatform::read_clock() { return clock_ ? *clock_ : read_local_clock(); }

std::optional<std::string> Win32WindowPlatform::take_key() {
  if (keys_.empty()) return std::nullopt;
  std::string key = std::move(keys_.front());
  keys_.pop_front();
  return key;
}

// Sleeps until a message arrives or until the next x.50 s of the clock, when the time string, which
// rounds to the nearest second, changes (a held clock never changes: then only a message wakes it),
// or until a drifting picture's next move. Closing the window ends the program normally.
void Win32WindowPlatform::wait_briefly(const Frame& frame) {
  present(frame);
  const DWORD to_change = clock_ ? INFINITE : static_cast<DWORD>(milliseconds_to_half_second(realtime_microseconds()));
  wait_for_messages(std::min(to_change, until_next_move()));
  if (ending_) close();
  refresh(frame);
}

// A short pause first, so that a key still held or repeating is not taken for the answer; closing
// the window counts as the key. A screen saver ends on the answer, a preview only with its window.
// A drifting report goes on moving meanwhile.
void Win32WindowPlatform::wait_for_any_key(const Frame& frame) {
  present(frame);
  const ULONGLONG pause_end = GetTickCount64() + settle_ms;
  for (ULONGLONG now = GetTickCount64(); now < pause_end; now = GetTickCount64()) {
    wait_for_messages(std::min(static_cast<DWORD>(pause_end - now), until_next_move()));
    if (ending_) return;
    refresh(frame);
  }
  keys_.clear();
  answered_ = false;
  while (keys_.empty() && !answered_) {
    wait_for_messages(until_next_move());
    if (ending_) return;
    refresh(frame);
  }
  keys_.clear();
}

// Shows what changed since the last present, in bands of text-row height: the box around the changed
// pixels of each band goes to every window. After a paint request, a resize or a move of the walk, or
// on the first call, everything.
void Win32WindowPlatform::present(const Frame& frame) {
  if (ending_ || views_.empty()) return;
  walk();
  if (full_present_needed_) {
    full_present_needed_ = false;
    shown_ = frame;
    for (const View& view : views_) {
      if (view.window == nullptr) continue;
      InvalidateRect(view.window, nullptr, FALSE);
      UpdateWindow(view.window);
    }
    return;
  }
  const std::vector<FrameBox> boxes = changed_boxes(frame, shown_);
  if (boxes.empty()) return;
  shown_ = frame;
  for (const View& view : views_) {
    if (view.window == nullptr) continue;
    const HDC context = GetDC(view.window);
    if (context == nullptr) continue;  // the window is going: its paint, if any, shows everything
    if (view.place.shrunk_width != 0) {
      draw_shrunk(view, context, shown_);
    } else {
      for (const FrameBox& box : boxes) draw_box(view, context, shown_, box);
    }
    ReleaseDC(view.window, context);
  }
  GdiFlush();
}

// The window class of every window of the program, with its icon; registered once for the process.
void Win32WindowPlatform::register_class() {
  const HINSTANCE instance = GetModuleHandleW(nullptr);
  WNDCLASSEXW window_class{};
  window_class.cbSize = sizeof window_class;
  window_class.lpfnWndProc = &Win32WindowPlatform::window_procedure;
  window_class.hInstance = instance;
  window_class.hIcon = shared_icon(instance, SM_CXICON, SM_CYICON);
  window_class.hIconSm = shared_icon(instance, SM_CXSMICON, SM_CYSMICON);
  window_class.hCursor = LoadCursorW(nullptr, IDC_ARROW);
  window_class.lpszClassName = class_name;
  if (RegisterClassExW(&window_class) == 0 && GetLastError() != ERROR_CLASS_ALREADY_EXISTS) {
    fail_no_display("the window class cannot be registered");
  }
}

// Creates one window of the program and takes it as a view, its picture placed in its client area.
HWND Win32WindowPlatform::create_window(DWORD extended_style, DWORD style, const RECT& place, HWND parent) {
  const HWND window = CreateWindowExW(extended_style, class_name, title_.c_str(), style, place.left, place.top,
                                      place.right - place.left, place.bottom - place.top, parent, nullptr,
                                      GetModuleHandleW(nullptr), this);
  if (window == nullptr) {
    if (parent != nullptr && !IsWindow(parent)) fail_missing_saver_window();
    fail_no_display("a window cannot be created");
  }
  RECT client;
  if (!GetClientRect(window, &client)) fail_no_display("a window's size cannot be read");
  View view;
  view.window = window;
  view.resize(client.right, client.bottom, drift_step_);
  views_.push_back(view);
  return window;
}

// Waits for up to `timeout` milliseconds for a message, then hands every waiting one to its window;
// the screen saver's windows then cover the monitors again if they changed.
void Win32WindowPlatform::wait_for_messages(DWORD timeout) {
  MsgWaitForMultipleObjectsEx(0, nullptr, timeout, QS_ALLINPUT, MWMO_INPUTAVAILABLE);
  MSG message;
  while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
    if (message.message == WM_QUIT) {
      ending_ = true;
      continue;
    }
    TranslateMessage(&message);
    DispatchMessageW(&message);
  }
  if (monitors_changed_ && !ending_) cover_monitors();
}

// The milliseconds until a drifting picture next moves, or INFINITE when it does not drift.
DWORD Win32WindowPlatform::until_next_move() const {
  const std::optional<int64_t> milliseconds = drift_.milliseconds_to_next_step();
  return milliseconds ? static_cast<DWORD>(*milliseconds) : INFINITE;
}

// After a wait: a drifting picture moved, or the windows asked to be painted, presents everything.
void Win32WindowPlatform::refresh(const Frame& frame) {
  walk();
  if (full_present_needed_) present(frame);
}

// Moves a drifting picture that has reached its next step of the walk there: every window is painted
// anew, the picture at its new place on black.
void Win32WindowPlatform::walk() {
  const std::optional<int64_t> step = drift_.step();
  if (step == drift_step_) return;
  drift_step_ = step;
  for (View& view : views_) view.resize(view.width, view.height, step);
  full_present_needed_ = true;
}

// Ends the program as a closed window does.
void Win32WindowPlatform::close() {
  closed_ = true;
  ending_ = true;
  throw WindowClosed{};
}

View* Win32WindowPlatform::view_of(HWND window) {
  for (View& view : views_) {
    if (view.window == window) return &view;
  }
  return nullptr;
}

// Ends the screen saver for good, as its input does: the answer to a report too.
void Win32WindowPlatform::end_saver() { ending_ = closed_ = answered_ = true; }

// The messages of the program's windows: paints, sizes, keys, closing, and each kind of window's own.
// Nothing is thrown from here (the message goes through the system's own frames): what ends the
// program is noted and acted on once the message has been handled.
LRESULT Win32WindowPlatform::handle(HWND window, UINT message, WPARAM parameter, LPARAM detail) {
  std::optional<LRESULT> own;
  if (launch_.mode == Mode::saver) own = handle_saver(window, message, parameter, detail);
  if (launch_.mode == Mode::window) own = handle_own_window(window, message, parameter, detail);
  if (own) return *own;
  switch (message) {
    case WM_PAINT: {
      PAINTSTRUCT paint_state;
      const HDC context = BeginPaint(window, &paint_state);
      if (const View* view = view_of(window); view != nullptr && context != nullptr) {
        paint_view(*view, context, shown_);
      }
      EndPaint(window, &paint_state);
      return 0;
    }
    case WM_ERASEBKGND:
      return 1;  // the paint covers every pixel
    case WM_SIZE:
      if (View* view = view_of(window)) {
        view->resize(LOWORD(detail), HIWORD(detail), drift_step_);
        InvalidateRect(window, nullptr, FALSE);
      }
      return 0;
    case WM_SETCURSOR:
      if (LOWORD(detail) == HTCLIENT && (fullscreen_ || launch_.mode == Mode::saver)) {
        SetCursor(nullptr);
        return TRUE;
      }
      break;
    case WM_CLOSE:
      ending_ = closed_ = true;
      return 0;
    case WM_DESTROY:
      // Destroyed by another program, or with the preview's parent.
      if (View* view = view_of(window)) view->window = nullptr;
      ending_ = closed_ = true;
      return 0;
    case WM_SYSKEYDOWN:
    case WM_KEYDOWN:
      if (parameter == VK_F4 && (detail & (1 << 29)) != 0) break;  // Alt+F4 closes the window
      if (const auto keystroke = keystroke_of(parameter)) keys_.push_back(*keystroke);
      return 0;
    case WM_CHAR:
      for (std::string& key : typed_.take(static_cast<wchar_t>(parameter))) keys_.push_back(std::move(key));
      return 0;
    case WM_SYSCHAR:
      return 0;  // Alt+letter is its key-down's keystroke
    default:
      break;
  }
  return DefWindowProcW(window, message, parameter, detail);
}

LRESULT CALLBACK Win32WindowPlatform::window_procedure(HWND window, UINT message, WPARAM parameter, LPARAM detail) {
  if (message == WM_NCCREATE) {
    const auto* creation = reinterpret_cast<const CREATESTRUCTW*>(detail);
    SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(creation->lpCreateParams));
  }
  auto* platform = reinterpret_cast<Win32WindowPlatform*>(GetWindowLongPtrW(window, GWLP_USERDATA));
  if (platform == nullptr) return DefWindowProcW(window, message, parameter, detail);
  return platform->handle(window, message, parameter, detail);
}

std::unique_ptr<WindowPlatform> make_win32_window_platform(WindowIcon, const WindowChoice& choice) {
  return std::make_unique<Win32WindowPlatform>(launch_of(choice, false));
}

std::unique_ptr<WindowPlatform> make_win32_saver_platform(const WindowChoice& choice) {
  return std::make_unique<Win32WindowPlatform>(launch_of(choice, true));
}
