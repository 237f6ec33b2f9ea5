// The SDL backend's key map from SDL scan codes and key symbols to keystrokes.
#include "keys.h"

#include "keymap.h"

// Turns one key-down into a keystroke by fixed order: named keys by their physical scancode, then
// the function keys, then letters by the layout's symbol. SdlWindow::handle takes Alt+Enter out
// before calling this, and holds a non-empty result as pending until the next event shows whether
// text input belongs to the same press.
KeyDown key_down(const SDL_Keysym& key) {
  switch (key.scancode) {
    case SDL_SCANCODE_RETURN: case SDL_SCANCODE_KP_ENTER: return {"\r"};
    case SDL_SCANCODE_ESCAPE: return {"\x1b"};
    case SDL_SCANCODE_BACKSPACE: return {"\b"};
    case SDL_SCANCODE_TAB: return {"\t"};
    case SDL_SCANCODE_HOME: return {scan_keystroke(scan_code::home)};
    case SDL_SCANCODE_UP: return {scan_keystroke(scan_code::up)};
    case SDL_SCANCODE_PAGEUP: return {scan_keystroke(scan_code::page_up)};
    case SDL_SCANCODE_LEFT: return {scan_keystroke(scan_code::left)};
    case SDL_SCANCODE_RIGHT: return {scan_keystroke(scan_code::right)};
    case SDL_SCANCODE_END: return {scan_keystroke(scan_code::end)};
    case SDL_SCANCODE_DOWN: return {scan_keystroke(scan_code::down)};
    case SDL_SCANCODE_PAGEDOWN: return {scan_keystroke(scan_code::page_down)};
    case SDL_SCANCODE_INSERT: return {scan_keystroke(scan_code::insert)};
    case SDL_SCANCODE_DELETE: return {scan_keystroke(scan_code::del)};
    // The pad gives cursor codes whatever Num Lock says; true lets a digit arriving as text
    // replace them.
    case SDL_SCANCODE_KP_7: return {scan_keystroke(scan_code::home), true};
    case SDL_SCANCODE_KP_8: return {scan_keystroke(scan_code::up), true};
    case SDL_SCANCODE_KP_9: return {scan_keystroke(scan_code::page_up), true};
    case SDL_SCANCODE_KP_4: return {scan_keystroke(scan_code::left), true};
    case SDL_SCANCODE_KP_5: return {scan_keystroke(scan_code::centre), true};
    case SDL_SCANCODE_KP_6: return {scan_keystroke(scan_code::right), true};
    case SDL_SCANCODE_KP_1: return {scan_keystroke(scan_code::end), true};
    case SDL_SCANCODE_KP_2: return {scan_keystroke(scan_code::down), true};
    case SDL_SCANCODE_KP_3: return {scan_keystroke(scan_code::page_down), true};
    case SDL_SCANCODE_KP_0: return {scan_keystroke(scan_code::insert), true};
    case SDL_SCANCODE_KP_PERIOD: return {scan_keystroke(scan_code::del), true};
    default: break;
  }
  // SDL numbers F1 to F12 consecutively, so the difference plus one is the key's number: F1 gives
  // 1, F12 gives 12.
  if (key.scancode >= SDL_SCANCODE_F1 && key.scancode <= SDL_SCANCODE_F12) {
    return {scan_keystroke(function_key_scan_code(key.scancode - SDL_SCANCODE_F1 + 1))};
  }
  // Letters follow the user's layout. Only the left Alt counts as Alt: on many layouts the right one
  // is AltGr, which types characters.
  if (key.sym >= SDLK_a && key.sym <= SDLK_z) {
    const char letter = static_cast<char>(key.sym);
    // Tested before Ctrl, so left Alt and Ctrl held together give the Alt keystroke.
    if ((key.mod & KMOD_LALT) != 0) return {scan_keystroke(letter_scan_code(letter))};
    // Letters count from 1: c gives 'c' - 'a' + 1 = 3, and m gives 13, the same character as
    // Enter.
    if ((key.mod & KMOD_CTRL) != 0) return {std::string(1, static_cast<char>(letter - 'a' + 1))};
  }
  return {};
}
