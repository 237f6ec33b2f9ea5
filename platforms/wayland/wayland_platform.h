// The Wayland backend's platform: the connection, the seat, the clock and the waiting that the
// desktop window and the screen saver's surfaces share; each says which surfaces it shows.
#pragma once

#include <memory>
#include <string_view>
#include <vector>

#include "connection.h"
#include "common/lag_log.h"
#include "seat.h"
#include "surface_view.h"
#include "window_platform.h"

// The output that --display names (the first by default). Failure "There is no display N: ..." when
// there is no such output, "No display could be opened (...)" when there is none at all.
const WaylandOutput& chosen_output(const WaylandConnection& connection, std::optional<int> display);

class WaylandPlatform : public WindowPlatform {
 public:
  // Connects, takes the seat and lets the kind of platform make its surfaces; once open it stays
  // open (for a looping program's next run). Failure "No display could be opened (...)".
  void open(std::string_view title) override;
  bool is_open() const override { return connection_ != nullptr; }
  bool is_interactive() const override { return true; }
  TimeOfDay read_clock() override;
  std::optional<std::string> take_key() override;
  // Returns at the clock's next half second (the time string's change), on a keystroke, or to present
  // a surface's new size; the compositor's other events (a buffer given back) do not end the wait. A
  // closed window, or a screen saver's input, ends the program normally.
  void wait_briefly(const Frame& frame) override;
  // Keys held from before are let go for 300 ms; then the first keystroke, or the window closed,
  // answers (for a screen saver too, only a keystroke).
  void wait_for_any_key(const Frame& frame) override;
  // Commits what changed to every surface that can take it.
  void present(const Frame& frame) override;

 protected:
  // Makes the surfaces on the open connection, their first commits sent.
  virtual void make_surfaces(std::string_view title) = 0;
  // The surfaces shown.
  virtual std::vector<SurfaceView*> views() = 0;
  // Called after events: whether the window was closed (or every surface taken away).
  virtual bool closed_by_compositor() = 0;
  // Alt+Enter was pressed.
  virtual void toggle_fullscreen() {}
  // Ends the program as a closed window does.
  [[noreturn]] void close();

  WaylandConnection& connection() { return *connection_; }
  WaylandSeat& seat() { return connection_->seat(); }

  bool closed_ = false;         // the window was closed or input ended a screen saver
  bool ends_on_input_ = false;  // a screen saver: the first input ends the program

 private:
  bool should_end();
  bool needs_present();
  void present_where_needed(const Frame& frame);

  std::unique_ptr<WaylandConnection> connection_;
  LagLog lag_log_;  // the pixels count as handed over once committed
};
