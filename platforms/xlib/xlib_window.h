// The Xlib backend's window platform: its windows, their events and keys, waiting and presenting.
#pragma once

#include <deque>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "common/lag_log.h"
#include "window_hints.h"
#include "window_picture.h"
#include "window_platform.h"
#include "x_errors.h"
#include "x_monitors.h"

// See make_xlib_window_platform for what it shows and how it ends.
class XlibWindow : public WindowPlatform {
 public:
  XlibWindow(WindowIcon icon, const WindowChoice& choice);
  ~XlibWindow() override;

  // Opens the display and the window (or, as a screen saver, one per monitor); once open, the windows
  // stay (for a looping program's next run).
  void open(std::string_view title) override;
  bool is_open() const override { return !shown_.empty(); }
  bool is_interactive() const override { return true; }
  bool runs_again() const override { return (choice_.loop || choice_.saver) && !closed_; }
  TimeOfDay read_clock() override;
  std::optional<std::string> take_key() override;
  // Sleeps until an event arrives or until the next x.50 s of the clock, when the time string, which
  // rounds to the nearest second, changes (the timeout rounded up to a whole millisecond). Closing the
  // window ends the program normally.
  void wait_briefly(const Frame& frame) override;
  // A short pause first, so that a key still held or repeating is not taken for the answer; closing
  // the window counts as the key.
  void wait_for_any_key(const Frame& frame) override;
  void present(const Frame& frame) override;

 private:
  // One of the program's windows and the picture it shows.
  struct Shown {
    Window window;
    std::unique_ptr<WindowPicture> picture;
  };

  // Opening (xlib_window.cpp).
  void open_desktop_window(std::string_view title);
  void open_saver_windows(std::string_view title);
  Window make_window(std::string_view title, const XArea& area, bool fullscreen, int minimum_width,
                     int minimum_height);
  void toggle_fullscreen();
  void show_pointer(bool shown);

  // Events (xlib_window_events.cpp).
  void wait_for_events(int timeout_ms);
  void take_events();
  void handle(XEvent& event);
  void handle_key(XKeyEvent& key);
  void note_motion(int root_x, int root_y);
  bool needs_redraw() const;
  bool ended() const { return watch_.gone || close_asked_; }
  [[noreturn]] void close();

  const WindowIcon icon_;
  const WindowChoice choice_;
  const bool drifts_;
  Display* display_ = nullptr;
  XAtoms atoms_{};
  XErrorWatch watch_;
  bool managed_ = false;  // a window manager runs
  std::vector<Shown> shown_;
  Cursor invisible_ = None;
  std::vector<XMonitor> monitors_;

  // The desktop window's places: where it stands as a window, the monitor it covers in full screen.
  XArea windowed_;
  XArea monitor_;
  XArea current_;          // its place as last told (without a window manager, its own)
  bool fullscreen_ = false;

  std::deque<std::string> keys_;
  bool left_alt_ = false;      // the left Alt is held
  bool enter_held_ = false;    // Enter is held: its repeats do not switch full screen again
  bool key_pressed_ = false;   // a key was pressed since the last wait for a key began
  bool input_came_ = false;    // as a screen saver: input that ends the program arrived
  std::optional<std::pair<int, int>> motion_start_;  // as a screen saver: where the pointer stood
  bool close_asked_ = false;   // the close button was pressed
  bool closed_ = false;        // the window was closed, destroyed, or the program told to end
  LagLog lag_log_;  // the pixels count as handed over once written to the display's connection
};
