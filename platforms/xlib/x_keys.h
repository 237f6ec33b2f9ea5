// The Xlib backend's key map: what a key press gives as a keystroke.
#pragma once

#include <X11/X.h>

#include <string>

// One key press as the window saw it: the key symbol with the modifiers applied (Shift, Num Lock and
// the layout's levels, as XLookupString gives it), the key's first symbol without them (the letter a
// key carries), and whether Ctrl and the left Alt were held.
struct XKeyPress {
  KeySym symbol;
  KeySym unmodified;
  bool control = false;
  bool left_alt = false;
};

// The keystroke of a press: Enter, Esc, Backspace and Tab as their characters; the cursor block, the
// number pad without Num Lock, F1-F12 and left-Alt+letter as code 0 and a scan code; Ctrl+letter as
// its control character; any other symbol that stands for a character code page 437 shows as that
// character (the number pad with Num Lock types its digits); empty for the rest (modifiers, dead keys,
// characters the code page lacks). Never fails.
std::string keystroke_of(const XKeyPress& press);

// Whether the press is Enter (either) with an Alt held, which switches full screen.
bool is_alt_enter(KeySym symbol, unsigned int state);
