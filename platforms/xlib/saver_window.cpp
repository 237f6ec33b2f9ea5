// The screen saver's window platform: plain Xlib images (shared memory where the server offers it) in a given window.
#include "saver_window.h"

#include <poll.h>

#include <cstdint>
#include <memory>
#include <string>

#include "failure.h"
#include "common/lag_log.h"
#include "common/real_clock.h"
#include "window_picture.h"
#include "common/x11_watch.h"
#include "x_errors.h"

namespace {

class SaverWindowPlatform : public WindowPlatform {
 public:
  SaverWindowPlatform(unsigned long window, bool drifts, std::optional<int> scale_limit)
      : requested_window_(window), drifts_(drifts), scale_limit_(scale_limit) {}

  ~SaverWindowPlatform() override {
    if (display_ == nullptr) return;
    picture_.reset();
    // Closing waits for the server's last answers, which still go through our handler.
    XCloseDisplay(display_);
    stop_watching_x_errors(watch_);
  }

  void open(std::string_view) override {
    if (display_ != nullptr) return;
    display_ = XOpenDisplay(nullptr);
    if (display_ == nullptr) fail_no_display("the X display cannot be opened");
    watch_x_errors(watch_);
    end_on_lost_x_display();
    const unsigned long window = requested_window_ == 0 ? DefaultRootWindow(display_) : requested_window_;
    // Window numbers have 29 bits; a larger one would name another window once cut to the wire's 32.
    if (window > 0x1FFFFFFF) fail_missing_saver_window();
    watch_.windows = {window};
    // Selected first, so that a destruction after the attributes were read is always told.
    XSelectInput(display_, window, ExposureMask | StructureNotifyMask);
    XWindowAttributes attributes;
    if (XGetWindowAttributes(display_, window, &attributes) == 0 || watch_.gone) {
      fail_missing_saver_window();
    }
    picture_ = std::make_unique<WindowPicture>(display_, window, attributes, watch_, scale_limit_,
                                               "The screen saver's window cannot show 16 colours");
    lag_log_.open();
    picture_->start_drift(DriftClock(drifts_));
    fail_on_refused_request(watch_);
  }

  bool is_open() const override { return picture_ != nullptr; }
  bool is_interactive() const override { return true; }
  bool runs_again() const override { return !closed_; }

  TimeOfDay read_clock() override { return read_local_clock(); }

  // The screen saver keeps the keys of its window.
  std::optional<std::string> take_key() override { return std::nullopt; }

  // Sleeps until an event arrives or until the next x.50 s of the clock, when the time string, which
  // rounds to the nearest second, changes (the timeout rounded up to a whole millisecond). The
  // window destroyed ends the program normally (SIGTERM and SIGINT end the process at once).
  void wait_briefly(const Frame& frame) override {
    present(frame);
    wait_for_events(milliseconds_to_half_second(realtime_microseconds()));
    if (ended()) close();
    if (picture_->needs_redraw()) present(frame);
  }

  // No key comes in a screen saver's window: the report stays until the window is destroyed or the
  // program told to end.
  void wait_for_any_key(const Frame& frame) override {
    present(frame);
    while (!ended()) {
      wait_for_events(-1);
      if (picture_->needs_redraw() && !ended()) present(frame);
    }
    closed_ = true;
  }

  // Shows what changed since the last present (see WindowPicture::present).
  void present(const Frame& frame) override {
    if (ended()) return;
    lag_log_.start_present();
    if (picture_->present(frame)) lag_log_.note_changed_pixels();
  }

 private:
  // The window destroyed.
  bool ended() const { return watch_.gone; }

  [[noreturn]] void close() {
    closed_ = true;
    throw WindowClosed{};
  }

  // Takes the waiting events, then waits up to timeout_ms (-1: without limit) for more on the
  // connection, and takes those.
  void wait_for_events(int timeout_ms) {
    take_events();
    if (ended() || picture_->needs_redraw()) return;
    pollfd connection{ConnectionNumber(display_), POLLIN, 0};
    poll(&connection, 1, timeout_ms);
    take_events();
  }

  // Notes exposes, size changes and the window's destruction; Failure for a refused request.
  void take_events() {
    const Window window = picture_->window();
    while (XPending(display_) > 0) {
      XEvent event;
      XNextEvent(display_, &event);
      if (event.type == Expose) {
        picture_->redraw_everything();
      } else if (event.type == ConfigureNotify && event.xconfigure.window == window) {
        picture_->resize(event.xconfigure.width, event.xconfigure.height);
      } else if (event.type == DestroyNotify && event.xdestroywindow.window == window) {
        watch_.gone = true;
      }
    }
    fail_on_refused_request(watch_);
  }

  const unsigned long requested_window_;  // as given: 0 for the root window
  const bool drifts_;                     // whether the picture drifts once open
  const std::optional<int> scale_limit_;  // the largest scale the picture may take, when chosen
  Display* display_ = nullptr;
  XErrorWatch watch_;
  bool closed_ = false;  // the window was destroyed or the program told to end
  std::unique_ptr<WindowPicture> picture_;  // once open
  LagLog lag_log_;  // the pixels count as handed over once written to the display's connection
};

}  // namespace

std::unique_ptr<WindowPlatform> make_xlib_saver_platform(const WindowChoice& choice) {
  return std::make_unique<SaverWindowPlatform>(choice.window, choice.drift.value_or(true), choice.scale);
}
