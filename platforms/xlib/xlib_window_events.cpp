// The Xlib backend's window at work: waiting on the connection, events and keys, presenting.
#include "xlib_window.h"

#include <X11/Xutil.h>
#include <X11/keysym.h>
#include <poll.h>

#include <algorithm>
#include <chrono>

#include "common/real_clock.h"
#include "common/saver_input.h"
#include "x_keys.h"

namespace {

// How long a wait for a key lets a key still held or repeating pass first.
constexpr int answer_pause_ms = 300;

}  // namespace

TimeOfDay XlibWindow::read_clock() { return read_local_clock(); }

std::optional<std::string> XlibWindow::take_key() {
  if (keys_.empty()) return std::nullopt;
  std::string key = std::move(keys_.front());
  keys_.pop_front();
  return key;
}

void XlibWindow::wait_briefly(const Frame& frame) {
  present(frame);
  wait_for_events(milliseconds_to_half_second(realtime_microseconds()));
  if (ended() || input_came_) close();
  if (needs_redraw()) present(frame);
}

// Keys that come during the pause, and a screen saver's other input, are dropped: only a key
// pressed afterwards answers.
void XlibWindow::wait_for_any_key(const Frame& frame) {
  present(frame);
  const auto pause_end = std::chrono::steady_clock::now() + std::chrono::milliseconds(answer_pause_ms);
  for (auto now = std::chrono::steady_clock::now(); now < pause_end; now = std::chrono::steady_clock::now()) {
    keys_.clear();
    input_came_ = false;
    wait_for_events(static_cast<int>(std::chrono::duration_cast<std::chrono::milliseconds>(pause_end - now).count()) + 1);
    if (ended()) return;
    if (needs_redraw()) present(frame);
  }
  take_events();
  key_pressed_ = false;
  while (!key_pressed_) {
    keys_.clear();
    input_came_ = false;
    if (ended()) return;
    if (needs_redraw()) present(frame);
    wait_for_events(-1);
  }
  keys_.clear();
}

void XlibWindow::present(const Frame& frame) {
  if (watch_.gone) return;
  lag_log_.start_present();
  bool sent = false;
  for (Shown& shown : shown_) sent = shown.picture->present(frame) || sent;
  if (sent) lag_log_.note_changed_pixels();
}

bool XlibWindow::needs_redraw() const {
  return std::any_of(shown_.begin(), shown_.end(), [](const Shown& shown) { return shown.picture->needs_redraw(); });
}

void XlibWindow::close() {
  closed_ = true;
  throw WindowClosed{};
}

// Takes the waiting events, then, unless they gave something to do, waits up to timeout_ms (-1:
// without limit) for more on the connection itself, and takes those. A signal ends the wait early.
void XlibWindow::wait_for_events(int timeout_ms) {
  take_events();
  if (ended() || input_came_ || !keys_.empty() || needs_redraw()) return;
  pollfd connection{ConnectionNumber(display_), POLLIN, 0};
  poll(&connection, 1, timeout_ms);
  take_events();
}

// Handles every event that waits; Failure for a request the server refused.
void XlibWindow::take_events() {
  while (XPending(display_) > 0) {
    XEvent event;
    XNextEvent(display_, &event);
    handle(event);
  }
  fail_on_refused_request(watch_);
}

void XlibWindow::handle(XEvent& event) {
  const auto found = std::find_if(shown_.begin(), shown_.end(),
                                  [&event](const Shown& shown) { return shown.window == event.xany.window; });
  if (event.type == MappingNotify) {
    XRefreshKeyboardMapping(&event.xmapping);
    return;
  }
  if (found == shown_.end()) return;
  switch (event.type) {
    case Expose:
      if (event.xexpose.count == 0) found->picture->redraw_everything();
      break;
    case ConfigureNotify:
      found->picture->resize(event.xconfigure.width, event.xconfigure.height);
      // Without a window manager the window's own place is on the root window.
      if (!managed_) current_ = {event.xconfigure.x, event.xconfigure.y, event.xconfigure.width, event.xconfigure.height};
      break;
    case DestroyNotify: watch_.gone = true; break;
    case ClientMessage:
      close_asked_ |= event.xclient.message_type == atoms_.wm_protocols &&
                      static_cast<Atom>(event.xclient.data.l[0]) == atoms_.wm_delete_window;
      break;
    case PropertyNotify:
      if (managed_ && !choice_.saver && event.xproperty.atom == atoms_.net_wm_state) {
        fullscreen_ = reads_fullscreen(display_, atoms_, found->window);
        show_pointer(!fullscreen_);
      }
      break;
    case KeyPress: handle_key(event.xkey); break;
    case KeyRelease: {
      const KeySym symbol = XLookupKeysym(&event.xkey, 0);
      if (symbol == XK_Alt_L) left_alt_ = false;
      if (symbol == XK_Return || symbol == XK_KP_Enter) enter_held_ = false;
      break;
    }
    case FocusIn: {
      // An Alt pressed before the window had the keyboard sent it no press: the keyboard tells.
      char held[32];
      XQueryKeymap(display_, held);
      const KeyCode alt = XKeysymToKeycode(display_, XK_Alt_L);
      left_alt_ = alt != 0 && (held[alt / 8] & (1 << (alt % 8))) != 0;
      break;
    }
    case FocusOut: left_alt_ = enter_held_ = false; break;
    case ButtonPress: input_came_ = true; break;
    case MotionNotify: note_motion(event.xmotion.x_root, event.xmotion.y_root); break;
    default: break;
  }
}

// A key press: a keystroke into the queue, Alt+Enter switching full screen (not a keystroke), the end
// of a screen saver.
void XlibWindow::handle_key(XKeyEvent& key) {
  key_pressed_ = true;
  KeySym symbol = NoSymbol;
  char text[32];
  XLookupString(&key, text, sizeof text, &symbol, nullptr);
  const KeySym unmodified = XLookupKeysym(&key, 0);
  if (unmodified == XK_Alt_L) left_alt_ = true;
  if (choice_.saver) {
    input_came_ = true;
    return;
  }
  if (is_alt_enter(symbol, key.state)) {
    if (!enter_held_) toggle_fullscreen();
    enter_held_ = true;
    return;
  }
  const std::string keystroke = keystroke_of(
      {symbol, unmodified, (key.state & ControlMask) != 0, left_alt_ && (key.state & Mod1Mask) != 0});
  if (!keystroke.empty()) keys_.push_back(keystroke);
}

// As a screen saver: input once the pointer has gone further than the threshold from where it stood.
void XlibWindow::note_motion(int root_x, int root_y) {
  if (!motion_start_) {
    motion_start_ = std::pair{root_x, root_y};
    return;
  }
  input_came_ |= passes_saver_motion(root_x - motion_start_->first, root_y - motion_start_->second);
}
