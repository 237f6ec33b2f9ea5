// The Xlib backend's windows opened: the desktop window placed on its monitor at its scale, full
// screen and back, or a screen saver's window on every monitor.
#include "xlib_window.h"

#include <X11/XKBlib.h>

#include <algorithm>
#include <cstdlib>

#include "failure.h"
#include "window_settings.h"
#include "common/x11_watch.h"
#include "xlib_desktop.h"

namespace {

// How long the window manager may take to tell the frame it puts around the window.
constexpr int frame_extents_timeout_ms = 1000;

// `width` x `height` centred in `area` (at its top-left corner when it does not fit).
XArea centred_in(const XArea& area, int width, int height) {
  return {area.x + std::max(0, (area.width - width) / 2), area.y + std::max(0, (area.height - height) / 2), width,
          height};
}

}  // namespace

XlibWindow::XlibWindow(WindowIcon icon, const WindowChoice& choice)
    : icon_(icon), choice_(choice), drifts_(choice.drift.value_or(choice.saver)) {}

XlibWindow::~XlibWindow() {
  if (display_ == nullptr) return;
  for (Shown& shown : shown_) {
    shown.picture.reset();
    XDestroyWindow(display_, shown.window);
  }
  if (invisible_ != None) XFreeCursor(display_, invisible_);
  // Closing waits for the server's last answers, which still go through our handler.
  XCloseDisplay(display_);
  stop_watching_x_errors(watch_);
}

void XlibWindow::open(std::string_view title) {
  if (display_ != nullptr) return;
  display_ = XOpenDisplay(nullptr);
  if (display_ == nullptr) fail_no_display("the X display cannot be opened");
  watch_x_errors(watch_);
  end_on_lost_x_display();
  // Held keys repeat as presses alone, without a release before each.
  XkbSetDetectableAutoRepeat(display_, True, nullptr);
  atoms_ = intern_atoms(display_);
  managed_ = window_manager_runs(display_);
  monitors_ = list_x_monitors(display_);
  invisible_ = make_invisible_cursor(display_, DefaultRootWindow(display_));
  if (choice_.saver) {
    open_saver_windows(title);
  } else {
    open_desktop_window(title);
  }
  lag_log_.open();
  for (Shown& shown : shown_) shown.picture->start_drift(DriftClock(drifts_));
  fail_on_refused_request(watch_);
}

// The program's own window on the chosen monitor, at the requested or the fitting scale, or full
// screen; the command line's choice wins over ECRANS_SCALE and ECRANS_FULLSCREEN.
void XlibWindow::open_desktop_window(std::string_view title) {
  const XMonitor& monitor = choose_monitor(monitors_, choice_.display);
  monitor_ = monitor.area;
  const Parsed<int> requested =
      read_window_scale(choice_.scale, std::getenv("ECRANS_SCALE"), monitor_.width, monitor_.height);
  if (!requested.refusal.empty()) fail(requested.refusal.c_str());
  const Parsed<bool> fullscreen = read_window_fullscreen(choice_.fullscreen, std::getenv("ECRANS_FULLSCREEN"));
  if (!fullscreen.refusal.empty()) fail(fullscreen.refusal.c_str());
  const XArea usable = usable_area(display_, atoms_, monitor_);
  int scale = requested.value != 0 ? requested.value : fitting_scale(usable.width, usable.height);
  windowed_ = centred_in(usable, frame_width * scale, frame_height * scale);
  // Without a window manager nobody makes the window full screen: it covers its monitor itself.
  fullscreen_ = fullscreen.value;
  const Window window = make_window(title, fullscreen_ && !managed_ ? monitor_ : windowed_, fullscreen_ && managed_,
                                    frame_width, frame_height);
  if (managed_) {
    // The window and the frame the window manager puts around it lie in the free area, centred.
    const FrameExtents frame = await_frame_extents(display_, atoms_, window, frame_extents_timeout_ms);
    const XArea inside{usable.x + frame.left, usable.y + frame.top, usable.width - frame.left - frame.right,
                       usable.height - frame.top - frame.bottom};
    if (requested.value == 0) scale = fitting_scale(inside.width, inside.height);
    windowed_ = centred_in(inside, frame_width * scale, frame_height * scale);
    if (!fullscreen_) XMoveResizeWindow(display_, window, windowed_.x, windowed_.y, windowed_.width, windowed_.height);
  }
  current_ = fullscreen_ && !managed_ ? monitor_ : windowed_;
  show_pointer(!fullscreen_);
  title_window(display_, atoms_, window, title);
  XMapRaised(display_, window);
  XFlush(display_);
}

// One full-screen window on each monitor, or on the one --display names.
void XlibWindow::open_saver_windows(std::string_view title) {
  std::vector<XMonitor> covered = monitors_;
  if (choice_.display) covered = {choose_monitor(monitors_, choice_.display)};
  for (const XMonitor& monitor : covered) make_window(title, monitor.area, managed_, 0, 0);
  show_pointer(false);
  // Motion counts from where the pointer stands now, on the screen: a window manager moving or
  // resizing the windows under a still pointer moves nothing.
  Window root = None, child = None;
  int root_x = 0, root_y = 0, x = 0, y = 0;
  unsigned int mask = 0;
  if (XQueryPointer(display_, DefaultRootWindow(display_), &root, &child, &root_x, &root_y, &x, &y, &mask)) {
    motion_start_ = std::pair{root_x, root_y};
  }
  for (const Shown& shown : shown_) {
    title_window(display_, atoms_, shown.window, title);
    XMapRaised(display_, shown.window);
  }
  XFlush(display_);
}

// A new window over `area`, described to the window manager, not yet mapped: asking for full screen
// from the start when `fullscreen`, with the icon, and a picture to show in it.
Window XlibWindow::make_window(std::string_view title, const XArea& area, bool fullscreen, int minimum_width,
                               int minimum_height) {
  const int screen = DefaultScreen(display_);
  XSetWindowAttributes attributes{};
  attributes.background_pixel = BlackPixel(display_, screen);
  attributes.event_mask = ExposureMask | StructureNotifyMask | KeyPressMask | KeyReleaseMask | FocusChangeMask |
                          PropertyChangeMask | (choice_.saver ? ButtonPressMask | PointerMotionMask : 0);
  const Window window =
      XCreateWindow(display_, DefaultRootWindow(display_), area.x, area.y, static_cast<unsigned>(area.width),
                    static_cast<unsigned>(area.height), 0, CopyFromParent, InputOutput, CopyFromParent,
                    CWBackPixel | CWEventMask, &attributes);
  watch_.windows.push_back(window);
  describe_window(display_, atoms_, window, title, minimum_width, minimum_height);
  set_window_icon(display_, atoms_, window, icon_);
  if (fullscreen) start_fullscreen(display_, atoms_, window);
  // The window's visual and colour map are the screen's defaults: known without asking.
  XWindowAttributes known{};
  known.visual = DefaultVisual(display_, screen);
  known.depth = DefaultDepth(display_, screen);
  known.colormap = DefaultColormap(display_, screen);
  known.width = area.width;
  known.height = area.height;
  shown_.push_back({window, std::make_unique<WindowPicture>(display_, window, known, watch_, std::nullopt,
                                                            "The window cannot show 16 colours")});
  return window;
}

// Alt+Enter: between the window and full screen. A window manager does it when asked; without one
// the window covers its monitor itself, and later takes its place and size back.
void XlibWindow::toggle_fullscreen() {
  const Window window = shown_.front().window;
  const bool on = !fullscreen_;
  if (managed_) {
    ask_fullscreen(display_, atoms_, window, on);  // the window's state, once changed, says so
    return;
  }
  if (on) {
    windowed_ = current_;
    const auto covers = [this](const XMonitor& monitor) {
      const int x = current_.x + current_.width / 2, y = current_.y + current_.height / 2;
      return x >= monitor.area.x && x < monitor.area.x + monitor.area.width && y >= monitor.area.y &&
             y < monitor.area.y + monitor.area.height;
    };
    const auto found = std::find_if(monitors_.begin(), monitors_.end(), covers);
    if (found != monitors_.end()) monitor_ = found->area;
  }
  const XArea& area = on ? monitor_ : windowed_;
  XMoveResizeWindow(display_, window, area.x, area.y, static_cast<unsigned>(area.width),
                    static_cast<unsigned>(area.height));
  fullscreen_ = on;
  show_pointer(!on);
  XFlush(display_);
}

// The mouse pointer over the windows: shown, or none (full screen, a screen saver).
void XlibWindow::show_pointer(bool shown) {
  for (const Shown& window : shown_) {
    if (shown) {
      XUndefineCursor(display_, window.window);
    } else {
      XDefineCursor(display_, window.window, invisible_);
    }
  }
}

std::unique_ptr<WindowPlatform> make_xlib_window_platform(WindowIcon icon, const WindowChoice& choice) {
  return std::make_unique<XlibWindow>(icon, choice);
}

DisplayList list_xlib_displays() {
  Display* display = XOpenDisplay(nullptr);
  if (display == nullptr) return {{}, "No display could be opened (the X display cannot be opened)"};
  DisplayList list{describe_monitors(list_x_monitors(display)), {}};
  XCloseDisplay(display);
  return list;
}
