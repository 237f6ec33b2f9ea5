// The Wayland backend's key map from Linux key codes and xkbcommon's keysyms and text to keystrokes.
#include "xkb_keys.h"

#include <linux/input-event-codes.h>
#include <xkbcommon/xkbcommon.h>

#include "keymap.h"

namespace {

// The scan code of a key of the cursor block or the number pad, by its key code; 0 for another key.
uint8_t cursor_scan_code(uint32_t code) {
  switch (code) {
    case KEY_HOME: case KEY_KP7: return scan_code::home;
    case KEY_UP: case KEY_KP8: return scan_code::up;
    case KEY_PAGEUP: case KEY_KP9: return scan_code::page_up;
    case KEY_LEFT: case KEY_KP4: return scan_code::left;
    case KEY_KP5: return scan_code::centre;
    case KEY_RIGHT: case KEY_KP6: return scan_code::right;
    case KEY_END: case KEY_KP1: return scan_code::end;
    case KEY_DOWN: case KEY_KP2: return scan_code::down;
    case KEY_PAGEDOWN: case KEY_KP3: return scan_code::page_down;
    case KEY_INSERT: case KEY_KP0: return scan_code::insert;
    case KEY_DELETE: case KEY_KPDOT: return scan_code::del;
    default: return 0;
  }
}

bool on_number_pad(uint32_t code) {
  return code >= KEY_KP7 && code <= KEY_KPDOT;
}

// F1-F12's number by key code, 0 for another key.
int function_key_number(uint32_t code) {
  if (code >= KEY_F1 && code <= KEY_F10) return static_cast<int>(code - KEY_F1) + 1;
  if (code == KEY_F11) return 11;
  if (code == KEY_F12) return 12;
  return 0;
}

}  // namespace

std::vector<std::string> press_keystrokes(const KeyPress& press) {
  switch (press.code) {
    case KEY_ENTER: case KEY_KPENTER: return {"\r"};
    case KEY_ESC: return {"\x1b"};
    case KEY_BACKSPACE: return {"\b"};
    case KEY_TAB: return {"\t"};
    default: break;
  }
  if (const uint8_t scan = cursor_scan_code(press.code); scan != 0) {
    // With Num Lock on the number pad types its digits and its point, which count instead.
    if (on_number_pad(press.code) && !press.text.empty()) return text_keystrokes(press.text);
    return {scan_keystroke(scan)};
  }
  if (const int number = function_key_number(press.code); number != 0) {
    return {scan_keystroke(function_key_scan_code(number))};
  }
  // Letters follow the user's layout. Only the left Alt counts as Alt: on many layouts the right one
  // is AltGr, which types characters.
  if (press.plain_keysym >= XKB_KEY_a && press.plain_keysym <= XKB_KEY_z) {
    const char letter = static_cast<char>('a' + (press.plain_keysym - XKB_KEY_a));
    if (press.left_alt) return {scan_keystroke(letter_scan_code(letter))};
    if (press.ctrl) return {std::string(1, static_cast<char>(letter - 'a' + 1))};
  }
  return text_keystrokes(press.text);
}

KeyPress read_key_press(xkb_state* state, uint32_t code, bool left_alt) {
  KeyPress key{code, 0, {}, left_alt, false};
  if (state == nullptr) return key;
  const xkb_keycode_t keycode = code + 8;  // xkb numbers keys 8 above the Linux input codes
  const xkb_keysym_t* syms = nullptr;
  const xkb_layout_index_t layout = xkb_state_key_get_layout(state, keycode);
  if (xkb_keymap_key_get_syms_by_level(xkb_state_get_keymap(state), keycode, layout, 0, &syms) > 0) {
    key.plain_keysym = syms[0];
  }
  char text[64];
  xkb_state_key_get_utf8(state, keycode, text, sizeof text);
  key.text = text;
  key.ctrl = xkb_state_mod_name_is_active(state, XKB_MOD_NAME_CTRL, XKB_STATE_MODS_EFFECTIVE) > 0;
  return key;
}
