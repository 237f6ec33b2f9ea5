// The Wayland backend's seat: the keyboard through xkbcommon, and the pointer and touch that end a
// screen saver. A compositor without a seat, or a seat without some of them, simply sends nothing.
#pragma once

#include <cstdint>
#include <deque>
#include <optional>
#include <string>

struct wl_keyboard;
struct wl_pointer;
struct wl_seat;
struct wl_touch;
struct xkb_context;
struct xkb_keymap;
struct xkb_state;

class WaylandSeat {
 public:
  // Takes the seat's devices as it announces them (null: no seat, nothing ever arrives).
  explicit WaylandSeat(wl_seat* seat);
  ~WaylandSeat();
  WaylandSeat(const WaylandSeat&) = delete;
  WaylandSeat& operator=(const WaylandSeat&) = delete;

  // Keystrokes typed so far, oldest first (Alt+Enter is none: it sets alt_enter instead).
  std::deque<std::string> keys;
  // Alt+Enter was pressed since this was last cleared.
  bool alt_enter = false;
  // Input that ends a screen saver arrived: a key, a button, a wheel, a touch, or the pointer moved
  // past the threshold's distance from where it was first seen over a surface.
  bool input_came = false;

  // Whether the pointer is hidden over the program's surfaces (full screen, a screen saver), from now.
  void hide_pointer(bool hidden);
  // The pointer's next position counts as where it starts (a surface moved or resized under it).
  void restart_motion() { motion_start_.reset(); }

 private:
  static void take_capabilities(void* data, wl_seat* seat, uint32_t capabilities);
  static void take_seat_name(void* data, wl_seat* seat, const char* name);
  static void take_keymap(void* data, wl_keyboard* keyboard, uint32_t format, int32_t fd, uint32_t size);
  static void take_key(void* data, wl_keyboard* keyboard, uint32_t serial, uint32_t time, uint32_t key,
                       uint32_t state);
  static void take_modifiers(void* data, wl_keyboard* keyboard, uint32_t serial, uint32_t depressed,
                             uint32_t latched, uint32_t locked, uint32_t group);
  static void take_pointer_enter(void* data, wl_pointer* pointer, uint32_t serial, struct wl_surface* surface,
                                 int32_t x, int32_t y);
  static void take_pointer_motion(void* data, wl_pointer* pointer, uint32_t time, int32_t x, int32_t y);
  static void take_button(void* data, wl_pointer* pointer, uint32_t serial, uint32_t time, uint32_t button,
                          uint32_t state);
  static void take_axis(void* data, wl_pointer* pointer, uint32_t time, uint32_t axis, int32_t value);
  static void take_touch_down(void* data, wl_touch* touch, uint32_t serial, uint32_t time, struct wl_surface* surface,
                              int32_t id, int32_t x, int32_t y);
  void press(uint32_t code);
  void note_motion(double x, double y);

  wl_seat* seat_ = nullptr;
  wl_keyboard* keyboard_ = nullptr;
  wl_pointer* pointer_ = nullptr;
  wl_touch* touch_ = nullptr;
  xkb_context* context_ = nullptr;
  xkb_keymap* keymap_ = nullptr;
  xkb_state* state_ = nullptr;
  bool left_alt_down_ = false;
  bool pointer_hidden_ = false;
  std::optional<uint32_t> enter_serial_;  // the pointer's last entry over a surface of ours
  struct Point {
    double x, y;
  };
  std::optional<Point> motion_start_;
};
