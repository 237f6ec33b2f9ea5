// The SDL backend's window: starting SDL, events and keys, waiting, presenting; the desktop window
// platform adds how the window is made, where it goes and what Alt+Enter does.
#pragma once

#include <SDL.h>

#include <deque>
#include <optional>
#include <string>
#include <string_view>

#include "common/lag_log.h"
#include "common/x11_watch.h"
#include "keys.h"
#include "present.h"
#include "window_platform.h"

// A window platform over SDL2, on X11 or Wayland.
class SdlWindow : public WindowPlatform {
 public:
  ~SdlWindow() override;

  // Starts SDL's video on the drivers the kind of window chooses, then makes the window; once open, the
  // window stays (for a looping program's next run). Failure "No display could be opened (...)".
  void open(std::string_view title) override;
  bool is_open() const override { return window_ != nullptr; }
  bool is_interactive() const override { return true; }
  TimeOfDay read_clock() override;
  std::optional<std::string> take_key() override;
  // Sleeps until an event arrives or until the next x.50 s of the clock, when the time string, which
  // rounds to the nearest second, changes: the timeout is rounded up to a whole millisecond, and a
  // timeout never ends early. Closing the window ends the program normally.
  void wait_briefly(const Frame& frame) override;
  // A short pause first, so that a key still held or repeating is not taken for the answer; closing
  // the window counts as the key.
  void wait_for_any_key(const Frame& frame) override;
  void present(const Frame& frame) override;

 protected:
  // Tells SDL which video drivers to try, before it starts.
  virtual void choose_video_drivers() = 0;
  // Makes window_ (Failure when it cannot), with SDL started.
  virtual void make_window(std::string_view title) = 0;
  // Alt+Enter was pressed (not a keystroke of the program).
  virtual void toggle_fullscreen() {}
  // The window's inside now has this size.
  virtual void window_resized(int /*width*/, int /*height*/) {}

  // On X11: takes errors about window_ and its DestroyNotify, so that a window destroyed by another
  // client ends the program as a closed one does.
  void watch_x11_window();
  // Ends the program as a closed window does (SIGTERM, a close request, a destroyed window).
  [[noreturn]] void close();

  SDL_Window* window_ = nullptr;
  X11Watch x11_;         // on X11, the window's connection and what its errors said
  bool closed_ = false;  // the window was closed, destroyed, or the program told to end
  // Set before open: the picture drifts inside its border; the window is a screen saver, whose first
  // key, click, touch or mouse motion past a few pixels ends the program as a closed window does
  // (on the failure screen only a key ends it), with the mouse pointer hidden.
  bool drifts_ = false;
  bool ends_on_input_ = false;

 private:
  bool handle(const SDL_Event& event);
  bool wait_event(SDL_Event& event, int timeout_ms);
  bool window_gone() const { return x11_.window_gone; }
  void end_if_wayland_lost() const;
  void settle_pending_press();

  void note_motion(int x, int y);

  bool sdl_started_ = false;
  bool input_came_ = false;              // as a screen saver: input that ends the program arrived
  std::optional<SDL_Point> motion_start_;  // as a screen saver: where the pointer was first seen
  SurfacePresenter presenter_;
  std::deque<std::string> keys_;
  std::optional<KeyDown> pending_press_;  // a key-down whose text input may follow
  LagLog lag_log_;  // SDL's update returns after a round trip to the display server
};
