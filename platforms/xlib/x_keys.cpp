// The Xlib backend's key map from X key symbols to keystrokes.
#include "x_keys.h"

#include <X11/keysym.h>

#include "keymap.h"

namespace {

// The scan code of a key without a character, or 0.
uint8_t scan_code_of(KeySym symbol) {
  switch (symbol) {
    case XK_Home: case XK_KP_Home: return scan_code::home;
    case XK_Up: case XK_KP_Up: return scan_code::up;
    case XK_Prior: case XK_KP_Prior: return scan_code::page_up;
    case XK_Left: case XK_KP_Left: return scan_code::left;
    case XK_Begin: case XK_KP_Begin: return scan_code::centre;
    case XK_Right: case XK_KP_Right: return scan_code::right;
    case XK_End: case XK_KP_End: return scan_code::end;
    case XK_Down: case XK_KP_Down: return scan_code::down;
    case XK_Next: case XK_KP_Next: return scan_code::page_down;
    case XK_Insert: case XK_KP_Insert: return scan_code::insert;
    case XK_Delete: case XK_KP_Delete: return scan_code::del;
    default: break;
  }
  if (symbol >= XK_F1 && symbol <= XK_F12) return function_key_scan_code(static_cast<int>(symbol - XK_F1) + 1);
  return 0;
}

// The character a symbol stands for, as a Unicode code point, or 0: Latin-1 symbols are their own
// code points, Unicode symbols carry theirs, and the number pad's characters have symbols of their own.
char32_t character_of(KeySym symbol) {
  if ((symbol >= 0x20 && symbol <= 0x7E) || (symbol >= 0xA0 && symbol <= 0xFF)) return static_cast<char32_t>(symbol);
  if ((symbol & 0xFF000000) == 0x01000000) return static_cast<char32_t>(symbol & 0x00FFFFFF);
  if (symbol >= XK_KP_0 && symbol <= XK_KP_9) return U'0' + static_cast<char32_t>(symbol - XK_KP_0);
  switch (symbol) {
    case XK_KP_Space: return U' ';
    case XK_KP_Multiply: return U'*';
    case XK_KP_Add: return U'+';
    case XK_KP_Separator: return U',';
    case XK_KP_Subtract: return U'-';
    case XK_KP_Decimal: return U'.';
    case XK_KP_Divide: return U'/';
    case XK_KP_Equal: return U'=';
    default: return 0;
  }
}

}  // namespace

std::string keystroke_of(const XKeyPress& press) {
  switch (press.symbol) {
    case XK_Return: case XK_KP_Enter: return "\r";
    case XK_Escape: return "\x1b";
    case XK_BackSpace: return "\b";
    case XK_Tab: case XK_ISO_Left_Tab: return "\t";
    default: break;
  }
  if (const uint8_t scan = scan_code_of(press.symbol); scan != 0) return scan_keystroke(scan);
  // Letters follow the user's layout. Only the left Alt counts as Alt: on many layouts the right one
  // is AltGr, which types characters.
  if (press.unmodified >= XK_a && press.unmodified <= XK_z) {
    const char letter = static_cast<char>(press.unmodified);
    if (press.left_alt) return scan_keystroke(letter_scan_code(letter));
    if (press.control) return std::string(1, static_cast<char>(letter - 'a' + 1));
  }
  return code_point_to_cp437(character_of(press.symbol));
}

bool is_alt_enter(KeySym symbol, unsigned int state) {
  return (symbol == XK_Return || symbol == XK_KP_Enter) && (state & Mod1Mask) != 0;
}
