// The Wayland backend's seat: its devices taken as they come and go, keys through xkbcommon, and
// what ends a screen saver.
#include "seat.h"

#include <linux/input-event-codes.h>
#include <sys/mman.h>
#include <unistd.h>
#include <wayland-client-protocol.h>
#include <xkbcommon/xkbcommon.h>

#include <cmath>

#include "common/saver_input.h"
#include "xkb_keys.h"

namespace {

// xkbcommon's complaints (an odd keymap) would go to standard error, which an ordinary run keeps empty.
void ignore_log(xkb_context*, xkb_log_level, const char*, va_list) {}

}  // namespace

WaylandSeat::WaylandSeat(wl_seat* seat) : seat_(seat) {
  context_ = xkb_context_new(XKB_CONTEXT_NO_FLAGS);
  if (context_ != nullptr) xkb_context_set_log_fn(context_, ignore_log);
  if (seat_ == nullptr) return;
  static constexpr wl_seat_listener listener{take_capabilities, take_seat_name};
  wl_seat_add_listener(seat_, &listener, this);
}

WaylandSeat::~WaylandSeat() {
  if (keyboard_ != nullptr) wl_keyboard_release(keyboard_);
  if (pointer_ != nullptr) wl_pointer_release(pointer_);
  if (touch_ != nullptr) wl_touch_release(touch_);
  if (state_ != nullptr) xkb_state_unref(state_);
  if (keymap_ != nullptr) xkb_keymap_unref(keymap_);
  if (context_ != nullptr) xkb_context_unref(context_);
  if (seat_ != nullptr) wl_seat_destroy(seat_);
}

void WaylandSeat::hide_pointer(bool hidden) {
  pointer_hidden_ = hidden;
  // Without a cursor theme of its own the program can only hide the pointer, not show one again: a
  // shown pointer is the compositor's.
  if (hidden && pointer_ != nullptr && enter_serial_) wl_pointer_set_cursor(pointer_, *enter_serial_, nullptr, 0, 0);
}

void WaylandSeat::take_capabilities(void* data, wl_seat* seat, uint32_t capabilities) {
  auto* self = static_cast<WaylandSeat*>(data);
  const bool keyboard = (capabilities & WL_SEAT_CAPABILITY_KEYBOARD) != 0;
  const bool pointer = (capabilities & WL_SEAT_CAPABILITY_POINTER) != 0;
  const bool touch = (capabilities & WL_SEAT_CAPABILITY_TOUCH) != 0;
  if (keyboard && self->keyboard_ == nullptr) {
    static constexpr wl_keyboard_listener listener{
        take_keymap, [](void*, wl_keyboard*, uint32_t, wl_surface*, wl_array*) {},
        [](void*, wl_keyboard*, uint32_t, wl_surface*) {}, take_key, take_modifiers,
        [](void*, wl_keyboard*, int32_t, int32_t) {}};
    self->keyboard_ = wl_seat_get_keyboard(seat);
    wl_keyboard_add_listener(self->keyboard_, &listener, self);
  } else if (!keyboard && self->keyboard_ != nullptr) {
    wl_keyboard_release(self->keyboard_);
    self->keyboard_ = nullptr;
  }
  if (pointer && self->pointer_ == nullptr) {
    static constexpr wl_pointer_listener listener{
        take_pointer_enter, [](void*, wl_pointer*, uint32_t, wl_surface*) {}, take_pointer_motion, take_button,
        take_axis, [](void*, wl_pointer*) {}, [](void*, wl_pointer*, uint32_t) {},
        [](void*, wl_pointer*, uint32_t, uint32_t) {}, [](void*, wl_pointer*, uint32_t, int32_t) {},
        [](void*, wl_pointer*, uint32_t, int32_t) {}};
    self->pointer_ = wl_seat_get_pointer(seat);
    wl_pointer_add_listener(self->pointer_, &listener, self);
  } else if (!pointer && self->pointer_ != nullptr) {
    wl_pointer_release(self->pointer_);
    self->pointer_ = nullptr;
  }
  if (touch && self->touch_ == nullptr) {
    static constexpr wl_touch_listener listener{
        take_touch_down, [](void*, wl_touch*, uint32_t, uint32_t, int32_t) {},
        [](void*, wl_touch*, uint32_t, int32_t, wl_fixed_t, wl_fixed_t) {}, [](void*, wl_touch*) {},
        [](void*, wl_touch*) {}, [](void*, wl_touch*, int32_t, wl_fixed_t, wl_fixed_t) {},
        [](void*, wl_touch*, int32_t, wl_fixed_t) {}};
    self->touch_ = wl_seat_get_touch(seat);
    wl_touch_add_listener(self->touch_, &listener, self);
  } else if (!touch && self->touch_ != nullptr) {
    wl_touch_release(self->touch_);
    self->touch_ = nullptr;
  }
}

void WaylandSeat::take_seat_name(void*, wl_seat*, const char*) {}

// The layout arrives as a file to map; a keymap that cannot be read leaves the keys without text.
void WaylandSeat::take_keymap(void* data, wl_keyboard*, uint32_t format, int32_t fd, uint32_t size) {
  auto* self = static_cast<WaylandSeat*>(data);
  void* text = format == WL_KEYBOARD_KEYMAP_FORMAT_XKB_V1 ? mmap(nullptr, size, PROT_READ, MAP_PRIVATE, fd, 0)
                                                          : MAP_FAILED;
  close(fd);
  if (text == MAP_FAILED || self->context_ == nullptr) return;
  xkb_keymap* keymap = xkb_keymap_new_from_string(self->context_, static_cast<const char*>(text),
                                                  XKB_KEYMAP_FORMAT_TEXT_V1, XKB_KEYMAP_COMPILE_NO_FLAGS);
  munmap(text, size);
  if (keymap == nullptr) return;
  if (self->state_ != nullptr) xkb_state_unref(self->state_);
  if (self->keymap_ != nullptr) xkb_keymap_unref(self->keymap_);
  self->keymap_ = keymap;
  self->state_ = xkb_state_new(keymap);
}

void WaylandSeat::take_key(void* data, wl_keyboard*, uint32_t, uint32_t, uint32_t key, uint32_t state) {
  auto* self = static_cast<WaylandSeat*>(data);
  const bool down = state == WL_KEYBOARD_KEY_STATE_PRESSED;
  if (key == KEY_LEFTALT) self->left_alt_down_ = down;
  if (down) self->press(key);
}

void WaylandSeat::take_modifiers(void* data, wl_keyboard*, uint32_t, uint32_t depressed, uint32_t latched,
                                 uint32_t locked, uint32_t group) {
  auto* self = static_cast<WaylandSeat*>(data);
  if (self->state_ != nullptr) xkb_state_update_mask(self->state_, depressed, latched, locked, 0, 0, group);
}

// A key press: input for a screen saver; Alt+Enter noted; otherwise its keystrokes queued.
void WaylandSeat::press(uint32_t code) {
  input_came = true;
  const KeyPress key = read_key_press(state_, code, left_alt_down_);
  const bool alt = left_alt_down_ || (state_ != nullptr && xkb_state_mod_name_is_active(state_, XKB_MOD_NAME_ALT,
                                                                                        XKB_STATE_MODS_EFFECTIVE) > 0);
  if ((code == KEY_ENTER || code == KEY_KPENTER) && alt) {
    alt_enter = true;
    return;
  }
  for (std::string& keystroke : press_keystrokes(key)) keys.push_back(std::move(keystroke));
}

void WaylandSeat::take_pointer_enter(void* data, wl_pointer* pointer, uint32_t serial, wl_surface*, int32_t x,
                                     int32_t y) {
  auto* self = static_cast<WaylandSeat*>(data);
  self->enter_serial_ = serial;
  if (self->pointer_hidden_) wl_pointer_set_cursor(pointer, serial, nullptr, 0, 0);
  // Coming in over a surface is no motion of the mouse: where it came in is where it starts.
  self->motion_start_ = Point{wl_fixed_to_double(x), wl_fixed_to_double(y)};
}

void WaylandSeat::take_pointer_motion(void* data, wl_pointer*, uint32_t, int32_t x, int32_t y) {
  static_cast<WaylandSeat*>(data)->note_motion(wl_fixed_to_double(x), wl_fixed_to_double(y));
}

void WaylandSeat::take_button(void* data, wl_pointer*, uint32_t, uint32_t, uint32_t, uint32_t state) {
  if (state == WL_POINTER_BUTTON_STATE_PRESSED) static_cast<WaylandSeat*>(data)->input_came = true;
}

void WaylandSeat::take_axis(void* data, wl_pointer*, uint32_t, uint32_t, int32_t) {
  static_cast<WaylandSeat*>(data)->input_came = true;
}

void WaylandSeat::take_touch_down(void* data, wl_touch*, uint32_t, uint32_t, wl_surface*, int32_t, int32_t,
                                  int32_t) {
  static_cast<WaylandSeat*>(data)->input_came = true;
}

// The first position seen since the pointer came in or its surface changed starts the motion; a
// position past the saver's threshold distance from there is input.
void WaylandSeat::note_motion(double x, double y) {
  if (!motion_start_) {
    motion_start_ = Point{x, y};
    return;
  }
  if (passes_saver_motion(std::lround(x - motion_start_->x), std::lround(y - motion_start_->y))) input_came = true;
}
