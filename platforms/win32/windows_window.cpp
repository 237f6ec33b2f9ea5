// The Win32 window platform, both rows of the window platforms' table on Windows: the frame in its own
// window (the desktop row), full screen on every monitor as a screen saver or shrunk into the screen
// saver settings' preview (the saver row); the local clock and the keys.
#include <windows.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <optional>
#include <string>
#include <vector>

#include "clock.h"
#include "common/drift_place.h"
#include "common/saver_input.h"
#include "common/saver_pixels.h"
#include "failure.h"
#include "keymap.h"
#include "window_settings.h"
#include "windows_window.h"

namespace {

constexpr int band_rows = 16;       // the frame rows of one band of a present
constexpr int settle_ms = 300;      // the pause before a key is taken as the answer to a report
constexpr wchar_t class_name[] = L"ecrans";

// The UTF-16 form of UTF-8 text.
std::wstring wide(const std::string& text) {
  const int count = MultiByteToWideChar(CP_UTF8, 0, text.c_str(), -1, nullptr, 0);
  std::wstring result(static_cast<size_t>(std::max(count, 1)), L'\0');
  MultiByteToWideChar(CP_UTF8, 0, text.c_str(), -1, result.data(), count);
  result.resize(static_cast<size_t>(std::max(count, 1)) - 1);
  return result;
}

// How the program shows itself: its own window, a screen saver on every monitor (/s), or the preview
// of the screen saver settings (/p HWND).
enum class Mode { window, saver, preview };

// What the window platform was chosen with, read from the choice when it is made.
struct Launch {
  Mode mode = Mode::window;
  HWND parent = nullptr;           // the preview's window
  std::optional<int> scale;        // the command line's scale, which wins over ECRANS_SCALE
  std::optional<bool> fullscreen;  // the command line's full screen, which wins over ECRANS_FULLSCREEN
  std::optional<int> display;      // the monitor of the own window, in the order Windows lists them
  bool loop = false;               // the program's own end starts it again
  bool drift = false;              // the picture walks inside its black border, a stride a minute
};

// The launch a window choice asks for on the desktop row (`saver_row` false) or the saver row.
Launch launch_of(const WindowChoice& choice, bool saver_row) {
  Launch launch;
  if (saver_row) launch.mode = choice.window == 0 ? Mode::saver : Mode::preview;
  if (!saver_row && choice.saver) launch.mode = Mode::saver;
  launch.parent = reinterpret_cast<HWND>(static_cast<uintptr_t>(choice.window));
  launch.scale = choice.scale;
  launch.fullscreen = choice.fullscreen;
  launch.display = choice.display;
  launch.loop = choice.loop;
  launch.drift = choice.drift.value_or(launch.mode != Mode::window);
  return launch;
}

// The monitors, in the order Windows lists them; the primary one alone when it lists none.
std::vector<MONITORINFO> monitors() {
  std::vector<MONITORINFO> found;
  EnumDisplayMonitors(
      nullptr, nullptr,
      [](HMONITOR monitor, HDC, LPRECT, LPARAM list) -> BOOL {
        MONITORINFO info{};
        info.cbSize = sizeof info;
        if (GetMonitorInfoW(monitor, &info)) reinterpret_cast<std::vector<MONITORINFO>*>(list)->push_back(info);
        return TRUE;
      },
      reinterpret_cast<LPARAM>(&found));
  if (found.empty()) {
    MONITORINFO info{};
    info.cbSize = sizeof info;
    if (!GetMonitorInfoW(MonitorFromPoint(POINT{0, 0}, MONITOR_DEFAULTTOPRIMARY), &info)) {
      fail_no_display("the monitor cannot be read");
    }
    found.push_back(info);
  }
  return found;
}

// For tests: ECRANS_CLOCK=HH:MM:SS.CC holds the clock at that time of day, so that the picture is
// the one drawn at that instant; nothing when it is unset. Failure for another form.
std::optional<TimeOfDay> held_clock() {
  const char* text = std::getenv("ECRANS_CLOCK");
  if (text == nullptr || *text == '\0') return std::nullopt;
  TimeOfDay time{};
  char end = 0;
  if (std::sscanf(text, "%2d:%2d:%2d.%2d%c", &time.hours, &time.minutes, &time.seconds, &time.hundredths, &end) != 4 ||
      std::strlen(text) != 11 || time.hours > 23 || time.minutes > 59 || time.seconds > 59 || time.hours < 0 ||
      time.minutes < 0 || time.seconds < 0 || time.hundredths < 0) {
    fail("ECRANS_CLOCK must be a time of day HH:MM:SS.CC");
  }
  return time;
}

// The keystroke of a key-down without a character (or with Ctrl or the left Alt), or nothing: the
// characters come with WM_CHAR. The number pad gives its digits as characters when Num Lock is on,
// else the keys of the cursor block.
std::optional<std::string> keystroke_of(WPARAM key) {
  switch (key) {
    case VK_RETURN: return "\r";
    case VK_ESCAPE: return "\x1b";
    case VK_BACK: return "\b";
    case VK_TAB: return "\t";
    case VK_HOME: return scan_keystroke(scan_code::home);
    case VK_UP: return scan_keystroke(scan_code::up);
    case VK_PRIOR: return scan_keystroke(scan_code::page_up);
    case VK_LEFT: return scan_keystroke(scan_code::left);
    case VK_CLEAR: return scan_keystroke(scan_code::centre);
    case VK_RIGHT: return scan_keystroke(scan_code::right);
    case VK_END: return scan_keystroke(scan_code::end);
    case VK_DOWN: return scan_keystroke(scan_code::down);
    case VK_NEXT: return scan_keystroke(scan_code::page_down);
    case VK_INSERT: return scan_keystroke(scan_code::insert);
    case VK_DELETE: return scan_keystroke(scan_code::del);
    default: break;
  }
  if (key >= VK_F1 && key <= VK_F12) return scan_keystroke(function_key_scan_code(static_cast<int>(key - VK_F1) + 1));
  if (key >= 'A' && key <= 'Z') {
    const char letter = static_cast<char>(key - 'A' + 'a');
    // Only the left Alt counts as Alt: the right one is AltGr on many layouts (Ctrl and Alt for
    // Windows), which types characters.
    const bool right_alt = (GetKeyState(VK_RMENU) & 0x8000) != 0;
    if ((GetKeyState(VK_LMENU) & 0x8000) != 0) return scan_keystroke(letter_scan_code(letter));
    if ((GetKeyState(VK_CONTROL) & 0x8000) != 0 && !right_alt) {
      return std::string(1, static_cast<char>(letter - 'a' + 1));
    }
  }
  return std::nullopt;
}

// One window the frame is shown in, and where the picture lies in it.
struct View {
  HWND window = nullptr;
  int width = 0, height = 0;  // of its client area
  Placement place;            // as in a screen saver's window on Linux: scaled, or shrunk in a small one
  bool drifts = false;        // the picture walks inside its black border

  // Takes the client area's new size, with a drifting picture at its place `elapsed_ms` after the
  // windows were shown and any other centred.
  void resize(int new_width, int new_height, int64_t elapsed_ms) {
    width = new_width;
    height = new_height;
    place = place_picture(width, height,
                          drifts ? std::optional(drift_step(elapsed_ms, drift_move_milliseconds)) : std::nullopt);
  }
};

// An 8-bit device-independent bitmap header in the library's palette, for rows of `width` pixels.
struct PaletteBitmap {
  BITMAPINFOHEADER header;
  std::array<RGBQUAD, 16> colours;
};

PaletteBitmap palette_bitmap(int width, int rows) {
  PaletteBitmap bitmap{};
  bitmap.header.biSize = sizeof bitmap.header;
  bitmap.header.biWidth = width;
  bitmap.header.biHeight = -rows;  // from the top down
  bitmap.header.biPlanes = 1;
  bitmap.header.biBitCount = 8;
  bitmap.header.biCompression = BI_RGB;
  bitmap.header.biClrUsed = 16;
  for (size_t i = 0; i < palette.size(); ++i) {
    const PaletteEntry& colour = palette[i];
    bitmap.colours[i] = {channel_8bit(colour.blue), channel_8bit(colour.green), channel_8bit(colour.red), 0};
  }
  return bitmap;
}

// The pixel bytes of an 8-bit bitmap in the library's palette: each colour's own index.
const ColourBytes palette_indices = colour_bytes({0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15}, 1, true);

// A frame box to present: columns left..right, rows top..bottom.
struct FrameBox {
  int left, top, right, bottom;
};

class Win32WindowPlatform : public WindowPlatform {
 public:
  // The icon comes from the executable's resources, made from the same picture at every size.
  explicit Win32WindowPlatform(const Launch& launch) : launch_(launch) {}

  ~Win32WindowPlatform() override {
    for (const View& view : views_) {
      if (IsWindow(view.window)) {
        SetWindowLongPtrW(view.window, GWLP_USERDATA, 0);
        DestroyWindow(view.window);
      }
    }
    if (small_icon_ != nullptr) DestroyIcon(small_icon_);
    if (large_icon_ != nullptr) DestroyIcon(large_icon_);
  }

  // Opens the program's own window, the screen saver's windows or the preview; once open, they stay
  // for the screen saver's next run.
  void open(std::string_view title) override {
    if (!views_.empty()) return;
    clock_ = held_clock();
    title_ = wide(std::string(title));
    // Exact pixels on a display that Windows would otherwise scale up as a bitmap.
    SetProcessDPIAware();
    if (launch_.mode == Mode::preview && !IsWindow(launch_.parent)) fail("The screen saver's window does not exist");
    register_class();
    shown_at_ = GetTickCount64();
    switch (launch_.mode) {
      case Mode::saver: open_saver_windows(); break;
      case Mode::preview: open_preview(); break;
      default: open_own_window(); break;
    }
  }

  bool is_open() const override { return !views_.empty(); }
  bool is_interactive() const override { return true; }
  bool runs_again() const override {
    return (launch_.mode != Mode::window || launch_.loop) && !closed_;
  }

  TimeOfDay read_clock() override {
    if (clock_) return *clock_;
    SYSTEMTIME now;
    GetLocalTime(&now);
    return {now.wHour, now.wMinute, now.wSecond, now.wMilliseconds / 10};
  }

  std::optional<std::string> take_key() override {
    if (keys_.empty()) return std::nullopt;
    std::string key = std::move(keys_.front());
    keys_.pop_front();
    return key;
  }

  // Sleeps until a message arrives or until the next x.50 s of the clock, when the time string, which
  // rounds to the nearest second, changes (a held clock never changes: then only a message wakes it),
  // or until a drifting picture's next move. Closing the window ends the program normally.
  void wait_briefly(const Frame& frame) override {
    present(frame);
    DWORD timeout = INFINITE;
    if (!clock_) {
      SYSTEMTIME now;
      GetLocalTime(&now);
      timeout = 1000 - (now.wMilliseconds + 500) % 1000;  // 1 to 1000 ms
    }
    MsgWaitForMultipleObjectsEx(0, nullptr, std::min(timeout, until_next_move()), QS_ALLINPUT, MWMO_INPUTAVAILABLE);
    dispatch_messages();
    if (ending_) close();
    refresh(frame);
  }

  // A short pause first, so that a key still held or repeating is not taken for the answer; closing
  // the window counts as the key. A screen saver ends on the answer, a preview only with its window.
  // A drifting report goes on moving meanwhile.
  void wait_for_any_key(const Frame& frame) override {
    present(frame);
    const ULONGLONG pause_end = GetTickCount64() + settle_ms;
    for (ULONGLONG now = GetTickCount64(); now < pause_end; now = GetTickCount64()) {
      MsgWaitForMultipleObjectsEx(0, nullptr, static_cast<DWORD>(pause_end - now), QS_ALLINPUT, MWMO_INPUTAVAILABLE);
      dispatch_messages();
      if (ending_) return;
      refresh(frame);
    }
    keys_.clear();
    answered_ = false;
    while (keys_.empty() && !answered_) {
      MsgWaitForMultipleObjectsEx(0, nullptr, until_next_move(), QS_ALLINPUT, MWMO_INPUTAVAILABLE);
      dispatch_messages();
      if (ending_) return;
      refresh(frame);
    }
    keys_.clear();
  }

  // Shows what changed since the last present, in bands of text-row height: the box around the
  // changed pixels of each band goes to every window. After a paint request or a resize, or on the
  // first call, everything.
  void present(const Frame& frame) override {
    if (ending_ || views_.empty()) return;
    walk();
    const bool everything = full_present_needed_;
    full_present_needed_ = false;
    if (everything) {
      shown_ = frame;
      for (const View& view : views_) {
        if (view.window == nullptr) continue;
        InvalidateRect(view.window, nullptr, FALSE);
        UpdateWindow(view.window);
      }
      return;
    }
    std::vector<FrameBox> boxes;
    for (int band = 0; band < frame_height; band += band_rows) {
      std::optional<FrameBox> box;
      for (int y = band; y < band + band_rows; ++y) {
        int first = 0, last = frame_width - 1;
        if (!changed_span(frame, shown_, y, first, last)) continue;
        if (!box) box = FrameBox{first, y, last, y};
        box->left = std::min(box->left, first);
        box->right = std::max(box->right, last);
        box->bottom = y;
      }
      if (box) boxes.push_back(*box);
    }
    if (boxes.empty()) return;
    shown_ = frame;
    for (const View& view : views_) {
      if (view.window == nullptr) continue;
      const HDC context = GetDC(view.window);
      if (context == nullptr) continue;
      if (view.place.shrunk_width != 0) {
        draw_shrunk(view, context);
      } else {
        for (const FrameBox& box : boxes) draw_box(view, context, box);
      }
      ReleaseDC(view.window, context);
    }
    GdiFlush();
  }

 private:
  // The milliseconds since the windows were shown.
  int64_t elapsed_ms() const { return static_cast<int64_t>(GetTickCount64() - shown_at_); }

  // The milliseconds until a drifting picture next moves (at each whole minute since the windows
  // were shown), or INFINITE when none drifts.
  DWORD until_next_move() const {
    const bool drifting = std::any_of(views_.begin(), views_.end(), [](const View& view) { return view.drifts; });
    if (!drifting) return INFINITE;
    return static_cast<DWORD>(drift_move_milliseconds - elapsed_ms() % drift_move_milliseconds);
  }

  // After a wait: a drifting picture moved, or the windows asked to be painted, presents everything.
  void refresh(const Frame& frame) {
    walk();
    if (full_present_needed_) present(frame);
  }

  // Moves each drifting picture that has reached its next place of the walk there: the whole window
  // is painted anew, the picture at its new place on black.
  void walk() {
    for (View& view : views_) {
      if (!view.drifts || view.window == nullptr) continue;
      const int x = view.place.x, y = view.place.y;
      view.resize(view.width, view.height, elapsed_ms());
      if (view.place.x != x || view.place.y != y) full_present_needed_ = true;
    }
  }

  // The window class of every window of the program, with its icon.
  void register_class() {
    const HINSTANCE instance = GetModuleHandleW(nullptr);
    make_icons(instance);
    WNDCLASSEXW window_class{};
    window_class.cbSize = sizeof window_class;
    window_class.lpfnWndProc = &Win32WindowPlatform::window_procedure;
    window_class.hInstance = instance;
    window_class.hIcon = large_icon_;
    window_class.hIconSm = small_icon_;
    window_class.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    window_class.lpszClassName = class_name;
    if (RegisterClassExW(&window_class) == 0 && GetLastError() != ERROR_CLASS_ALREADY_EXISTS) {
      fail_no_display("the window class cannot be registered");
    }
  }

  // The icons of the window: the executable's icon resource at the system's two sizes.
  void make_icons(HINSTANCE instance) {
    const auto load = [&](int metric_x, int metric_y) {
      return static_cast<HICON>(LoadImageW(instance, MAKEINTRESOURCEW(1), IMAGE_ICON, GetSystemMetrics(metric_x),
                                           GetSystemMetrics(metric_y), LR_DEFAULTCOLOR));
    };
    large_icon_ = load(SM_CXICON, SM_CYICON);
    small_icon_ = load(SM_CXSMICON, SM_CYSMICON);
  }

  // Creates one window of the program and takes it as a view.
  HWND create_window(DWORD extended_style, DWORD style, const RECT& place, HWND parent) {
    const HWND window = CreateWindowExW(extended_style, class_name, title_.c_str(), style, place.left, place.top,
                                        place.right - place.left, place.bottom - place.top, parent, nullptr,
                                        GetModuleHandleW(nullptr), this);
    if (window == nullptr) fail_no_display("a window cannot be created");
    View view;
    view.window = window;
    view.drifts = launch_.drift;
    RECT client;
    GetClientRect(window, &client);
    view.resize(client.right, client.bottom, elapsed_ms());
    views_.push_back(view);
    return window;
  }

  // The program's own window in the work area of the primary monitor (without the task bar), at the
  // requested scale or the largest whose window fits there with its frame; or full screen.
  void open_own_window() {
    const MONITORINFO info = own_monitor();
    const RECT& display = info.rcMonitor;
    const RECT& work = info.rcWork;
    const int display_width = display.right - display.left, display_height = display.bottom - display.top;
    int scale = 0;
    if (launch_.scale) {
      scale = *launch_.scale;
      if (scale < 1 || scale > fitting_scale(display_width, display_height)) {
        const std::string message = "A window at scale " + std::to_string(scale) + " does not fit the display of " +
                                    std::to_string(display_width) + " x " + std::to_string(display_height) + " pixels";
        fail(message.c_str());
      }
    } else {
      const Parsed<int> requested = read_scale_setting(std::getenv("ECRANS_SCALE"), display_width, display_height);
      if (!requested.refusal.empty()) fail(requested.refusal.c_str());
      scale = requested.value;
    }
    bool fullscreen = false;
    if (launch_.fullscreen) {
      fullscreen = *launch_.fullscreen;
    } else {
      const Parsed<bool> requested = read_fullscreen_setting(std::getenv("ECRANS_FULLSCREEN"));
      if (!requested.refusal.empty()) fail(requested.refusal.c_str());
      fullscreen = requested.value;
    }
    for (int candidate = fitting_scale(display_width, display_height); scale == 0 && candidate >= 1; --candidate) {
      const RECT outer = window_rect(candidate);
      if ((outer.right - outer.left <= work.right - work.left && outer.bottom - outer.top <= work.bottom - work.top) ||
          candidate == 1) {
        scale = candidate;
      }
    }
    const RECT outer = window_rect(scale);
    const int width = outer.right - outer.left, height = outer.bottom - outer.top;
    const int x = work.left + std::max(0, static_cast<int>(work.right - work.left - width) / 2);
    const int y = work.top + std::max(0, static_cast<int>(work.bottom - work.top - height) / 2);
    const HWND window = create_window(0, WS_OVERLAPPEDWINDOW, RECT{x, y, x + width, y + height}, nullptr);
    if (fullscreen) set_fullscreen(true);
    ShowWindow(window, SW_SHOW);
    SetForegroundWindow(window);
  }

  // The monitor the own window opens on: the chosen one, else the primary monitor. Failure for a
  // monitor that is not there.
  MONITORINFO own_monitor() const {
    if (launch_.display) {
      const std::vector<MONITORINFO> all = monitors();
      if (*launch_.display < 0 || static_cast<size_t>(*launch_.display) >= all.size()) {
        const std::string message = "There is no display " + std::to_string(*launch_.display) + ": the displays are 0 to " +
                                    std::to_string(all.size() - 1);
        fail(message.c_str());
      }
      return all[static_cast<size_t>(*launch_.display)];
    }
    MONITORINFO info{};
    info.cbSize = sizeof info;
    if (!GetMonitorInfoW(MonitorFromPoint(POINT{0, 0}, MONITOR_DEFAULTTOPRIMARY), &info)) {
      fail_no_display("the monitor cannot be read");
    }
    return info;
  }

  // The outer rectangle of an own window whose client area holds the frame at the scale.
  static RECT window_rect(int scale) {
    RECT rect{0, 0, frame_width * scale, frame_height * scale};
    AdjustWindowRectEx(&rect, WS_OVERLAPPEDWINDOW, FALSE, 0);
    return rect;
  }

  // One topmost window over each monitor, so that no monitor keeps showing the desktop; each shows
  // the picture at its own scale. The pointer is hidden.
  void open_saver_windows() {
    GetCursorPos(&pointer_start_);
    for (const MONITORINFO& monitor : monitors()) {
      create_window(WS_EX_TOPMOST, WS_POPUP | WS_VISIBLE, monitor.rcMonitor, nullptr);
    }
    ShowCursor(FALSE);
    SetForegroundWindow(views_.front().window);
  }

  // A child window filling the preview window of the screen saver settings; it ends with its parent.
  void open_preview() {
    RECT client;
    GetClientRect(launch_.parent, &client);
    create_window(0, WS_CHILD | WS_VISIBLE | WS_DISABLED, client, launch_.parent);
  }

  // Alt+Enter: between the window and full screen on its monitor, without the frame and the pointer.
  void set_fullscreen(bool on) {
    const HWND window = views_.front().window;
    if (on == fullscreen_) return;
    fullscreen_ = on;
    if (on) {
      windowed_placement_.length = sizeof windowed_placement_;
      GetWindowPlacement(window, &windowed_placement_);
      MONITORINFO info{};
      info.cbSize = sizeof info;
      GetMonitorInfoW(MonitorFromWindow(window, MONITOR_DEFAULTTONEAREST), &info);
      const RECT& place = info.rcMonitor;
      SetWindowLongPtrW(window, GWL_STYLE, (GetWindowLongPtrW(window, GWL_STYLE) & ~WS_OVERLAPPEDWINDOW) | WS_POPUP);
      SetWindowPos(window, HWND_TOP, place.left, place.top, place.right - place.left, place.bottom - place.top,
                   SWP_FRAMECHANGED | SWP_NOOWNERZORDER);
    } else {
      SetWindowLongPtrW(window, GWL_STYLE, (GetWindowLongPtrW(window, GWL_STYLE) & ~WS_POPUP) | WS_OVERLAPPEDWINDOW);
      SetWindowPlacement(window, &windowed_placement_);
      SetWindowPos(window, nullptr, 0, 0, 0, 0,
                   SWP_FRAMECHANGED | SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOOWNERZORDER);
    }
  }

  // Hands every waiting message to its window.
  void dispatch_messages() {
    MSG message;
    while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
      if (message.message == WM_QUIT) {
        ending_ = true;
        continue;
      }
      TranslateMessage(&message);
      DispatchMessageW(&message);
    }
  }

  // Ends the program as a closed window does.
  [[noreturn]] void close() {
    closed_ = true;
    ending_ = true;
    throw WindowClosed{};
  }

  View* view_of(HWND window) {
    for (View& view : views_) {
      if (view.window == window) return &view;
    }
    return nullptr;
  }

  // Draws frame box `box` at the view's scale and place.
  void draw_box(const View& view, HDC context, const FrameBox& box) const {
    const int rows = box.bottom - box.top + 1, columns = box.right - box.left + 1;
    const PaletteBitmap bitmap = palette_bitmap(frame_width, rows);
    SetStretchBltMode(context, COLORONCOLOR);
    StretchDIBits(context, view.place.x + box.left * view.place.scale, view.place.y + box.top * view.place.scale,
                  columns * view.place.scale, rows * view.place.scale, box.left, 0, columns, rows,
                  &shown_.pixels[static_cast<size_t>(box.top) * frame_width],
                  reinterpret_cast<const BITMAPINFO*>(&bitmap), DIB_RGB_COLORS, SRCCOPY);
  }

  // Draws the frame shrunk into a view smaller than it, as a screen saver's preview on Linux is: of
  // every frame row and column it keeps those that fall on a window pixel, evenly spread.
  void draw_shrunk(const View& view, HDC context) const {
    const int width = view.place.shrunk_width, height = view.place.shrunk_height;
    const int stride = (width + 3) / 4 * 4;  // bitmap rows are whole 32-bit words
    std::vector<uint8_t> pixels(static_cast<size_t>(stride) * height);
    Placement at = view.place;
    at.x = at.y = 0;
    Frame converted;
    convert_changes(shown_, converted, PixelImage{pixels.data(), width, height, stride, 1}, at, palette_indices, true);
    const PaletteBitmap bitmap = palette_bitmap(width, height);
    SetDIBitsToDevice(context, view.place.x, view.place.y, width, height, 0, 0, 0, height, pixels.data(),
                      reinterpret_cast<const BITMAPINFO*>(&bitmap), DIB_RGB_COLORS);
  }

  // Paints a whole view: the picture and black around it.
  void paint(const View& view, HDC context) const {
    const int width = view.place.shrunk_width != 0 ? view.place.shrunk_width : frame_width * view.place.scale;
    const int height = view.place.shrunk_height != 0 ? view.place.shrunk_height : frame_height * view.place.scale;
    const auto black = static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH));
    const RECT around[] = {{0, 0, view.width, view.place.y},
                           {0, view.place.y + height, view.width, view.height},
                           {0, view.place.y, view.place.x, view.place.y + height},
                           {view.place.x + width, view.place.y, view.width, view.place.y + height}};
    for (const RECT& rect : around) {
      if (rect.right > rect.left && rect.bottom > rect.top) FillRect(context, &rect, black);
    }
    if (view.place.shrunk_width != 0) {
      draw_shrunk(view, context);
    } else {
      draw_box(view, context, FrameBox{0, 0, frame_width - 1, frame_height - 1});
    }
  }

  // A screen saver ends on a key, a click or the pointer moved past a few pixels.
  bool ends_saver(UINT message, LPARAM parameter, HWND window) {
    if (launch_.mode != Mode::saver) return false;
    switch (message) {
      case WM_KEYDOWN: case WM_SYSKEYDOWN: case WM_LBUTTONDOWN: case WM_RBUTTONDOWN: case WM_MBUTTONDOWN:
      case WM_XBUTTONDOWN: case WM_MOUSEWHEEL:
        return true;
      case WM_MOUSEMOVE: {
        POINT at{static_cast<short>(LOWORD(parameter)), static_cast<short>(HIWORD(parameter))};
        ClientToScreen(window, &at);
        return passes_saver_motion(at.x - pointer_start_.x, at.y - pointer_start_.y);
      }
      default:
        return false;
    }
  }

  // Queues the character of a WM_CHAR (UTF-16, a pair for characters past U+FFFF) that code page 437
  // shows; control characters come from their key-downs.
  void queue_character(wchar_t unit) {
    if (unit >= 0xD800 && unit <= 0xDBFF) {
      high_surrogate_ = unit;
      return;
    }
    std::array<wchar_t, 2> units{unit, 0};
    int count = 1;
    if (unit >= 0xDC00 && unit <= 0xDFFF) {
      if (high_surrogate_ == 0) return;
      units = {high_surrogate_, unit};
      count = 2;
    }
    high_surrogate_ = 0;
    std::array<char, 8> utf8{};
    const int length = WideCharToMultiByte(CP_UTF8, 0, units.data(), count, utf8.data(), static_cast<int>(utf8.size()),
                                           nullptr, nullptr);
    for (const char code : utf8_to_cp437(std::string_view(utf8.data(), static_cast<size_t>(std::max(length, 0))))) {
      keys_.push_back(std::string(1, code));
    }
  }

  // The messages of the program's windows: paints, sizes, keys, closing. Nothing is thrown from here
  // (the message goes through the system's own frames): what ends the program is noted and acted on
  // once the message has been handled.
  LRESULT handle(HWND window, UINT message, WPARAM parameter, LPARAM detail) {
    if (ends_saver(message, detail, window)) {
      ending_ = closed_ = true;
      answered_ = true;
      return 0;
    }
    switch (message) {
      case WM_PAINT: {
        PAINTSTRUCT paint_state;
        const HDC context = BeginPaint(window, &paint_state);
        if (const View* view = view_of(window)) paint(*view, context);
        EndPaint(window, &paint_state);
        return 0;
      }
      case WM_ERASEBKGND:
        return 1;  // the paint covers every pixel
      case WM_SIZE:
        if (View* view = view_of(window)) {
          view->resize(LOWORD(detail), HIWORD(detail), elapsed_ms());
          InvalidateRect(window, nullptr, FALSE);
        }
        return 0;
      case WM_GETMINMAXINFO: {
        const RECT outer = window_rect(1);
        auto* limits = reinterpret_cast<MINMAXINFO*>(detail);
        if (launch_.mode == Mode::window && !fullscreen_) {
          limits->ptMinTrackSize = {outer.right - outer.left, outer.bottom - outer.top};
        }
        return 0;
      }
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
      case WM_SYSCOMMAND:
        // A screen saver does not start a screen saver over itself.
        if (launch_.mode == Mode::saver && (parameter & 0xFFF0) == SC_SCREENSAVE) return 0;
        break;
      case WM_SYSKEYDOWN:
      case WM_KEYDOWN: {
        const bool alt = (detail & (1 << 29)) != 0;
        if (parameter == VK_RETURN && alt) {
          if ((detail & (1 << 30)) == 0 && launch_.mode == Mode::window) set_fullscreen(!fullscreen_);
          return 0;
        }
        if (parameter == VK_F4 && alt) break;  // closes the window
        if (const auto keystroke = keystroke_of(parameter)) keys_.push_back(*keystroke);
        return 0;
      }
      case WM_CHAR:
        queue_character(static_cast<wchar_t>(parameter));
        return 0;
      case WM_SYSCHAR:
        return 0;  // Alt+letter is its key-down's keystroke
      default:
        break;
    }
    return DefWindowProcW(window, message, parameter, detail);
  }

  static LRESULT CALLBACK window_procedure(HWND window, UINT message, WPARAM parameter, LPARAM detail) {
    if (message == WM_NCCREATE) {
      const auto* creation = reinterpret_cast<const CREATESTRUCTW*>(detail);
      SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(creation->lpCreateParams));
    }
    auto* platform = reinterpret_cast<Win32WindowPlatform*>(GetWindowLongPtrW(window, GWLP_USERDATA));
    if (platform == nullptr) return DefWindowProcW(window, message, parameter, detail);
    return platform->handle(window, message, parameter, detail);
  }

  const Launch launch_;
  std::optional<TimeOfDay> clock_;  // the held clock of a test
  std::wstring title_;
  HICON large_icon_ = nullptr, small_icon_ = nullptr;
  std::vector<View> views_;  // the own window, each monitor's screen saver window, or the preview
  bool fullscreen_ = false;
  WINDOWPLACEMENT windowed_placement_{};  // the window's place before full screen
  POINT pointer_start_{};                 // where the pointer stood when the screen saver started
  bool ending_ = false;    // a window was closed or destroyed, or the screen saver was ended
  bool closed_ = false;    // the program ends for good: no next run of a screen saver
  bool answered_ = false;  // a screen saver's input answered the report
  Frame shown_;            // the frame as last presented
  ULONGLONG shown_at_ = 0;  // when the windows were shown, for the drifting picture's walk
  bool full_present_needed_ = true;
  std::deque<std::string> keys_;
  wchar_t high_surrogate_ = 0;  // the first half of a character past U+FFFF
};

}  // namespace

std::unique_ptr<WindowPlatform> make_win32_window_platform(WindowIcon, const WindowChoice& choice) {
  return std::make_unique<Win32WindowPlatform>(launch_of(choice, false));
}

std::unique_ptr<WindowPlatform> make_win32_saver_platform(const WindowChoice& choice) {
  return std::make_unique<Win32WindowPlatform>(launch_of(choice, true));
}

DisplayList list_win32_displays() {
  DisplayList list;
  const std::vector<MONITORINFO> all = monitors();
  for (size_t index = 0; index < all.size(); ++index) {
    const RECT& area = all[index].rcMonitor;
    list.lines.push_back(std::to_string(index) + ": " + std::to_string(area.right - area.left) + "x" +
                         std::to_string(area.bottom - area.top) + " at " + std::to_string(area.left) + "," +
                         std::to_string(area.top));
  }
  return list;
}
