// The SDL backend's common window: SDL started, events turned into keystrokes, waits, presents.
#include "window.h"

#define Screen X11Screen
#include <SDL_syswm.h>
#undef Screen
#include <poll.h>
#include <wayland-client-core.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "common/real_clock.h"
#include "common/saver_input.h"
#include "failure.h"
#include "keymap.h"

namespace {

// X11's own window surface (shared-memory images) shows exact pixels without loading any GL driver.
// Other drivers, such as Wayland's, have no window surface of their own: SDL then keeps the surface in
// memory and shows it as a texture of a renderer, copied at its own size, so pixels stay exact.
void choose_presenting_path() {
  const bool x11 = std::strcmp(SDL_GetCurrentVideoDriver(), "x11") == 0;
  SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, x11 ? "0" : "1");
}

}  // namespace

SdlWindow::~SdlWindow() {
  if (window_ != nullptr) SDL_DestroyWindow(window_);
  stop_watching(x11_);
  if (sdl_started_) SDL_Quit();
}

void SdlWindow::open(std::string_view title) {
  if (window_ != nullptr) return;
  choose_video_drivers();
  // A desk clock left open must let the desktop blank and lock the screen.
  SDL_SetHint(SDL_HINT_VIDEO_ALLOW_SCREENSAVER, "1");
  end_on_lost_x_display();
  if (SDL_Init(SDL_INIT_VIDEO) != 0) fail_no_display(SDL_GetError());
  sdl_started_ = true;
  choose_presenting_path();
  make_window(title);
  presenter_.start_drift(DriftClock(drifts_));
  if (ends_on_input_) {
    SDL_EventState(SDL_MOUSEMOTION, SDL_ENABLE);
    SDL_ShowCursor(SDL_DISABLE);
  }
  lag_log_.open();
}

TimeOfDay SdlWindow::read_clock() { return read_local_clock(); }

std::optional<std::string> SdlWindow::take_key() {
  if (keys_.empty()) return std::nullopt;
  std::string key = std::move(keys_.front());
  keys_.pop_front();
  return key;
}

void SdlWindow::wait_briefly(const Frame& frame) {
  present(frame);
  SDL_Event event;
  if (wait_event(event, milliseconds_to_half_second(realtime_microseconds()))) {
    if (!handle(event)) close();
    while (SDL_PollEvent(&event) != 0) {
      if (!handle(event)) close();
    }
    settle_pending_press();
  }
  if (window_gone() || input_came_) close();
  if (presenter_.needs_redraw()) present(frame);
}

void SdlWindow::wait_for_any_key(const Frame& frame) {
  present(frame);
  SDL_Event event;
  const Uint64 pause_end = SDL_GetTicks64() + 300;
  for (Uint64 now = SDL_GetTicks64(); now < pause_end; now = SDL_GetTicks64()) {
    if (wait_event(event, static_cast<int>(pause_end - now)) && !handle(event)) return;
    if (window_gone()) return;
    if (presenter_.needs_redraw()) present(frame);
  }
  while (SDL_PollEvent(&event) != 0) {
    if (!handle(event)) return;
  }
  pending_press_.reset();
  keys_.clear();
  while (keys_.empty()) {
    if (wait_event(event, -1) && !handle(event)) return;
    if (window_gone()) return;
    if (SDL_PollEvent(nullptr) == 0) settle_pending_press();
    if (presenter_.needs_redraw()) present(frame);
  }
  pending_press_.reset();
  keys_.clear();
}

void SdlWindow::present(const Frame& frame) {
  if (window_gone()) return;
  lag_log_.start_present();
  if (presenter_.present(window_, frame)) lag_log_.note_changed_pixels();
}

void SdlWindow::watch_x11_window() {
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (SDL_GetWindowWMInfo(window_, &info) != SDL_TRUE || info.subsystem != SDL_SYSWM_X11) return;
  x11_.display = info.info.x11.display;
  catch_window_errors(x11_, info.info.x11.window);
  SDL_EventState(SDL_SYSWMEVENT, SDL_ENABLE);
}

void SdlWindow::close() {
  closed_ = true;
  throw WindowClosed{};
}

// On Wayland, SDL answers a compositor that went away (its connection broken) with a quit event: that
// is a lost display, not a closed window.
void SdlWindow::end_if_wayland_lost() const {
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (window_ == nullptr || SDL_GetWindowWMInfo(window_, &info) != SDL_TRUE || info.subsystem != SDL_SYSWM_WAYLAND) {
    return;
  }
  if (wl_display_get_error(info.info.wl.display) == 0) return;
  const char* name = std::getenv("WAYLAND_DISPLAY");
  const std::string line =
      "The connection to the Wayland display " + std::string(name != nullptr && *name != '\0' ? name : "wayland-0") +
      " was lost";
  end_for_lost_display(line.c_str());
}

// Handles one event: keystrokes into the queue, exposes and resizes noted, Alt+Enter toggles full
// screen; false when the window closes or is destroyed.
// SDL delivers a key-down and the text input of the same press one after the other.
bool SdlWindow::handle(const SDL_Event& event) {
  if (pending_press_) {
    const KeyDown press = std::move(*pending_press_);
    pending_press_.reset();
    if (event.type == SDL_TEXTINPUT) {
      if (press.text_wins) {
        for (std::string& key : text_keystrokes(event.text.text)) keys_.push_back(std::move(key));
      } else {
        keys_.push_back(press.keystroke);  // Alt+letter also types its letter: one keystroke
      }
      return true;
    }
    keys_.push_back(press.keystroke);
  }
  if (ends_on_input_) {
    switch (event.type) {
      case SDL_KEYDOWN:
      case SDL_MOUSEBUTTONDOWN:
      case SDL_MOUSEWHEEL:
      case SDL_FINGERDOWN: input_came_ = true; break;
      case SDL_MOUSEMOTION: note_motion(event.motion.x, event.motion.y); break;
      case SDL_WINDOWEVENT:
        // The window moving or resizing under a still pointer (going full screen) or the pointer
        // coming in gives a new position that is no motion of the mouse.
        if (event.window.event == SDL_WINDOWEVENT_ENTER || event.window.event == SDL_WINDOWEVENT_MOVED ||
            event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED || event.window.event == SDL_WINDOWEVENT_SHOWN) {
          motion_start_.reset();
        }
        break;
      default: break;
    }
  }
  switch (event.type) {
    case SDL_QUIT:
      end_if_wayland_lost();
      return false;
    case SDL_WINDOWEVENT:
      if (event.window.event == SDL_WINDOWEVENT_CLOSE) return false;
      if (event.window.event == SDL_WINDOWEVENT_EXPOSED || event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
        presenter_.redraw_everything();
      }
      if (event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) window_resized(event.window.data1, event.window.data2);
      return true;
    case SDL_SYSWMEVENT: {
      const SDL_SysWMmsg& message = *event.syswm.msg;
      return !(message.subsystem == SDL_SYSWM_X11 && message.msg.x11.event.type == DestroyNotify &&
               message.msg.x11.event.xdestroywindow.window == x11_.window);
    }
    case SDL_KEYDOWN: {
      const SDL_Keysym& key = event.key.keysym;
      if ((key.scancode == SDL_SCANCODE_RETURN || key.scancode == SDL_SCANCODE_KP_ENTER) &&
          (key.mod & KMOD_ALT) != 0) {
        if (event.key.repeat == 0 && !ends_on_input_) toggle_fullscreen();
        return true;
      }
      KeyDown press = key_down(key);
      if (!press.keystroke.empty()) pending_press_ = std::move(press);
      return true;
    }
    case SDL_TEXTINPUT:
      for (std::string& key : text_keystrokes(event.text.text)) keys_.push_back(std::move(key));
      return true;
    default:
      return true;
  }
}

// As a screen saver: the first position the pointer is seen at since it came in, and input once it has
// moved past the screen savers' threshold from there.
void SdlWindow::note_motion(int x, int y) {
  if (!motion_start_) {
    motion_start_ = SDL_Point{x, y};
    return;
  }
  if (passes_saver_motion(x - motion_start_->x, y - motion_start_->y)) input_came_ = true;
}

// Once no more events wait, a key-down still pending had no text input: its own keystroke counts.
void SdlWindow::settle_pending_press() {
  if (!pending_press_) return;
  keys_.push_back(std::move(pending_press_->keystroke));
  pending_press_.reset();
}

// Waits up to timeout_ms (-1: without limit) for an event and takes it; false when none came.
// On X11 the wait is a poll of the connection itself: SDL's own wait, for every event it queues,
// sends a message to the window through a second connection, and when the server gets that
// message only after the window is destroyed (closed by us just then, or by another client), the
// error comes back on a connection whose errors end the process.
bool SdlWindow::wait_event(SDL_Event& event, int timeout_ms) {
  if (x11_.display == nullptr) return SDL_WaitEventTimeout(&event, timeout_ms) != 0;
  const Uint64 deadline = SDL_GetTicks64() + static_cast<Uint64>(std::max(timeout_ms, 0));
  for (;;) {
    if (SDL_PollEvent(&event) != 0) return true;
    if (window_gone()) return false;
    int left = -1;
    if (timeout_ms >= 0) {
      const Uint64 now = SDL_GetTicks64();
      if (now >= deadline) return false;
      left = static_cast<int>(deadline - now);
    }
    pollfd connection{ConnectionNumber(x11_.display), POLLIN, 0};
    poll(&connection, 1, left);  // a signal ends it early; SDL turns SIGTERM and SIGINT into a quit event
  }
}
