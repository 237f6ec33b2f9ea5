// The Wayland backend's connection: the compositor's globals the platform binds, its outputs, and
// the wait for events that ends the program when the compositor goes away.
#pragma once

#include <wayland-client-core.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "outputs.h"
#include "seat.h"

struct wl_compositor;
struct wl_registry;
struct wl_shm;
struct xdg_wm_base;
struct zwlr_layer_shell_v1;
struct zxdg_decoration_manager_v1;
struct zxdg_output_manager_v1;

// One connection to a compositor and the globals bound on it; the optional ones are null when the
// compositor does not offer them.
class WaylandConnection {
 public:
  // Connects (to WAYLAND_SOCKET when a parent handed one, else to WAYLAND_DISPLAY) and binds the
  // globals, their first events taken. Failure "No display could be opened (...)" without a
  // compositor, or one without wl_compositor, wl_shm or xdg_wm_base.
  WaylandConnection();
  ~WaylandConnection();
  WaylandConnection(const WaylandConnection&) = delete;
  WaylandConnection& operator=(const WaylandConnection&) = delete;

  // Sends what is queued, then waits up to timeout_ms (-1: without limit) for events and handles
  // them. A broken connection (the compositor went away) or a request it refused ends the process
  // at once: one line naming the display on standard error, status 255.
  void wait_events(int timeout_ms);
  // Handles the events already read and sends what is queued, with the same ending as wait_events.
  void dispatch_pending();
  // A round trip: every request sent is answered, every event before the answer handled.
  void round_trip();

  wl_display* display() const { return display_; }
  wl_compositor* compositor() const { return compositor_; }
  wl_shm* shm() const { return shm_; }
  xdg_wm_base* wm_base() const { return wm_base_; }
  zxdg_decoration_manager_v1* decorations() const { return decorations_; }
  zwlr_layer_shell_v1* layer_shell() const { return layer_shell_; }
  // The user's seat (one that sends nothing when the compositor has none).
  WaylandSeat& seat() { return *seat_; }
  // The outputs in the order the compositor announced them, as --display numbers them.
  const std::vector<std::unique_ptr<WaylandOutput>>& outputs() const { return outputs_; }

 private:
  static void announce(void* data, wl_registry* registry, uint32_t name, const char* interface, uint32_t version);
  static void withdraw(void* data, wl_registry* registry, uint32_t name);
  [[noreturn]] void end_for_lost_connection() const;
  void ask_output_names();
  void check(int result) const;

  wl_display* display_ = nullptr;
  wl_registry* registry_ = nullptr;
  wl_compositor* compositor_ = nullptr;
  wl_shm* shm_ = nullptr;
  xdg_wm_base* wm_base_ = nullptr;
  zxdg_decoration_manager_v1* decorations_ = nullptr;
  zwlr_layer_shell_v1* layer_shell_ = nullptr;
  zxdg_output_manager_v1* output_names_ = nullptr;  // names the outputs where wl_output cannot
  std::unique_ptr<WaylandSeat> seat_;  // made as the seat is announced, to take its first events
  std::vector<std::unique_ptr<WaylandOutput>> outputs_;
};
