// The SDL2 window platform: the frame scaled into its own or a screen saver's window; clock and keys.
#include "sdl_window.h"

#include <SDL.h>
// Xlib's own Screen type would clash with the library's Screen.
#define Screen X11Screen
#include <SDL_syswm.h>
#undef Screen
#include <X11/Xproto.h>
#include <poll.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <deque>
#include <optional>
#include <string>
#include <vector>

#include "failure.h"
#include "keymap.h"
#include "saver_window.h"

namespace {

constexpr int band_rows = 16;  // the frame rows of one band of a present

// Fails with one sentence naming why no display could be opened.
[[noreturn]] void fail_no_display(const std::string& detail) {
  const std::string message = "No display could be opened (" + detail + ")";
  fail(message.c_str());
}

// Unless SDL_VIDEODRIVER names the drivers to try, lets SDL try only those that show a window: SDL
// would otherwise fall back to its invisible offscreen driver, and the Wayland driver, which cannot
// connect without a runtime directory, would write its own complaint to standard error.
void choose_visible_video_drivers() {
  if (std::getenv("SDL_VIDEODRIVER") != nullptr) return;
  const char* runtime_dir = std::getenv("XDG_RUNTIME_DIR");
  const char* wayland_display = std::getenv("WAYLAND_DISPLAY");
  const bool wayland_reachable = runtime_dir != nullptr || (wayland_display != nullptr && *wayland_display == '/');
  std::string drivers;
  for (int i = 0; i < SDL_GetNumVideoDrivers(); ++i) {
    const std::string driver = SDL_GetVideoDriver(i);
    if (driver == "offscreen" || driver == "dummy" || (driver == "wayland" && !wayland_reachable)) {
      continue;
    }
    drivers += (drivers.empty() ? "" : ",") + driver;
  }
  SDL_SetHint(SDL_HINT_VIDEODRIVER, drivers.c_str());
}

// The largest scale at which the frame fits an area, at least 1.
int fitting_scale(int width, int height) { return std::max(1, std::min(width / frame_width, height / frame_height)); }

// The scale from ECRANS_SCALE, or 0 when it is not set; Failure for anything but a whole number from 1
// to the largest scale whose window the display can hold.
int requested_scale(const SDL_DisplayMode& display) {
  const char* text = std::getenv("ECRANS_SCALE");
  if (text == nullptr || *text == '\0') return 0;
  const int largest = fitting_scale(display.w, display.h);
  char* end = nullptr;
  const long scale = std::strtol(text, &end, 10);
  if (*end != '\0' || scale < 1 || scale > largest) {
    const std::string message = "ECRANS_SCALE must be a whole number from 1 to " + std::to_string(largest) +
                                ": a larger window does not fit the display of " + std::to_string(display.w) +
                                " x " + std::to_string(display.h) + " pixels";
    fail(message.c_str());
  }
  return static_cast<int>(scale);
}

// Whether ECRANS_FULLSCREEN asks for full screen: 1, true, yes or on (in any case) do, 0, false, no,
// off or nothing do not; Failure for anything else.
bool fullscreen_requested() {
  const char* text = std::getenv("ECRANS_FULLSCREEN");
  if (text == nullptr || *text == '\0') return false;
  std::string word(text);
  for (char& c : word) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  if (word == "1" || word == "true" || word == "yes" || word == "on") return true;
  if (word == "0" || word == "false" || word == "no" || word == "off") return false;
  fail("ECRANS_FULLSCREEN must be 1, true, yes or on, or 0, false, no or off");
}

// X11's own window surface (shared-memory images) shows exact pixels without loading any GL driver.
// Other drivers, such as Wayland's, have no window surface of their own: SDL then keeps the surface in
// memory and shows it as a texture of a renderer, copied at its own size, so pixels stay exact.
void choose_presenting_path() {
  const bool x11 = std::strcmp(SDL_GetCurrentVideoDriver(), "x11") == 0;
  SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, x11 ? "0" : "1");
}

// Microseconds since the epoch on the clock that read_clock reads.
int64_t realtime_us() {
  timespec now;
  clock_gettime(CLOCK_REALTIME, &now);
  return static_cast<int64_t>(now.tv_sec) * 1'000'000 + now.tv_nsec / 1000;
}

// What a key-down gives: its keystroke, and whether text input that follows it for the same press
// is the keystroke instead (the number pad types digits when Num Lock is on, and then only its text
// input says so). A key-down with an empty keystroke leaves its character to the text input.
struct KeyDown {
  std::string keystroke;
  bool text_wins = false;
};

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
  if (key.scancode >= SDL_SCANCODE_F1 && key.scancode <= SDL_SCANCODE_F12) {
    return {scan_keystroke(function_key_scan_code(key.scancode - SDL_SCANCODE_F1 + 1))};
  }
  // Letters follow the user's layout. Only the left Alt counts as Alt: on many layouts the right one
  // is AltGr, which types characters.
  if (key.sym >= SDLK_a && key.sym <= SDLK_z) {
    const char letter = static_cast<char>(key.sym);
    if ((key.mod & KMOD_LALT) != 0) return {scan_keystroke(letter_scan_code(letter))};
    if ((key.mod & KMOD_CTRL) != 0) return {std::string(1, static_cast<char>(letter - 'a' + 1))};
  }
  return {};
}

// The window to draw into for a screen saver: its number from -window-id ID, else from
// XSCREENSAVER_WINDOW (which the screen saver sets for what it runs), else 0 for the root window with
// -root; nothing without arguments and XSCREENSAVER_WINDOW, for the program's own window. A preview
// is given -root -window-id ID: the window wins. Failure for any other arguments: these are the only
// ones, given by the screen saver.
std::optional<unsigned long> screen_saver_window(const std::vector<std::string>& arguments) {
  const auto window_number = [](const std::string& text) {
    char* end = nullptr;
    const unsigned long number = std::strtoul(text.c_str(), &end, 0);
    if (text.empty() || *end != '\0' || number == 0) fail("A screen saver's window must be given by its number");
    return number;
  };
  const char* named = std::getenv("XSCREENSAVER_WINDOW");
  const std::optional<unsigned long> from_saver =
      named != nullptr && *named != '\0' ? std::optional(window_number(named)) : std::nullopt;
  const auto is = [](const std::string& argument, const char* option) {
    return argument == option || argument == std::string("-") + option;
  };
  if (arguments.empty()) return from_saver;
  if (arguments.size() == 1 && is(arguments[0], "-root")) return from_saver.value_or(0);
  if (arguments.size() == 2 && is(arguments[0], "-window-id")) return window_number(arguments[1]);
  if (arguments.size() == 3 && is(arguments[0], "-root") && is(arguments[1], "-window-id")) {
    return window_number(arguments[2]);
  }
  fail("The only arguments are -root or -window-id ID, given by a screen saver");
}

// What the X error handler knows of the program's one window. Xlib reports errors through a single
// process-wide handler that takes no context, so the window it concerns is reached through
// `watched_window` while the window platform is open.
struct X11Watch {
  Display* display = nullptr;
  Window window = 0;
  bool foreign = false;              // the window is a screen saver's, not ours
  bool window_manager = true;        // whether a window manager runs (one that follows the usual hints)
  bool window_gone = false;          // the server said the window no longer exists
  XErrorHandler previous = nullptr;  // SDL's handler, which ends the process
};
X11Watch* watched_window = nullptr;

// A window destroyed by another client (or a request that reaches the server after our own destroy)
// is answered with BadWindow or BadDrawable about it: that ends the program like a closed window. On a
// screen saver's window, SDL's asking for its clicks is refused (BadAccess) when the screen saver
// takes them itself; the program needs only the window's size and exposures. When such a window
// moves, SDL translates its place through its parent, which the root window has not, nor a window
// being destroyed: a BadWindow about no window at all changes nothing. Every other error goes on to
// the handler installed before.
int note_window_errors(Display* display, XErrorEvent* error) {
  X11Watch* const watch = watched_window;
  if (watch != nullptr && error->resourceid == watch->window &&
      (error->error_code == BadWindow || error->error_code == BadDrawable)) {
    watch->window_gone = true;
    return 0;
  }
  if (watch != nullptr && watch->foreign &&
      ((error->error_code == BadAccess && error->request_code == X_ChangeWindowAttributes) ||
       (error->error_code == BadWindow && error->resourceid == None))) {
    return 0;
  }
  return watch != nullptr && watch->previous != nullptr ? watch->previous(display, error) : 0;
}

// Whether a window manager that follows the desktop's usual hints runs on the X display: it names
// its check window on the root window.
bool window_manager_runs(Display* display) {
  const Atom check = XInternAtom(display, "_NET_SUPPORTING_WM_CHECK", False);
  Atom type = None;
  int format = 0;
  unsigned long count = 0, after = 0;
  unsigned char* data = nullptr;
  const bool named = XGetWindowProperty(display, DefaultRootWindow(display), check, 0, 1, False, XA_WINDOW, &type,
                                        &format, &count, &after, &data) == Success &&
                     type == XA_WINDOW && count == 1;
  if (data != nullptr) XFree(data);
  return named;
}

class SdlWindowPlatform : public WindowPlatform {
 public:
  SdlWindowPlatform(WindowIcon icon, std::vector<std::string> arguments)
      : icon_(icon), arguments_(std::move(arguments)) {}

  ~SdlWindowPlatform() override {
    if (lag_log_ != nullptr) std::fclose(lag_log_);
    if (window_ != nullptr) SDL_DestroyWindow(window_);
    stop_watching_x11_window();
    if (sdl_started_) SDL_Quit();
  }

  // Opens the program's own window, or takes the screen saver's; once open, the window stays for the
  // screen saver's next run.
  void open(std::string_view title) override {
    if (window_ != nullptr) return;
    const std::optional<unsigned long> saver_window = screen_saver_window(arguments_);
    if (saver_window) {
      SDL_SetHint(SDL_HINT_VIDEODRIVER, "x11");  // the screen saver's windows are X11 windows
    } else {
      choose_visible_video_drivers();
    }
    // A desk clock left open must let the desktop blank and lock the screen.
    SDL_SetHint(SDL_HINT_VIDEO_ALLOW_SCREENSAVER, "1");
    if (SDL_Init(SDL_INIT_VIDEO) != 0) fail_no_display(SDL_GetError());
    sdl_started_ = true;
    choose_presenting_path();
    if (saver_window) {
      take_screen_saver_window(*saver_window);
    } else {
      open_own_window(title);
    }
    if (const char* path = std::getenv("ECRANS_LAG_LOG"); path != nullptr && *path != '\0') {
      lag_log_ = std::fopen(path, "w");
      if (lag_log_ == nullptr) fail("ECRANS_LAG_LOG names a file that cannot be written");
      std::setvbuf(lag_log_, nullptr, _IOLBF, 0);  // whole lines, also when a signal ends the program
    }
  }

  bool is_open() const override { return window_ != nullptr; }
  bool is_interactive() const override { return true; }
  bool runs_again() const override { return x11_.foreign && !closed_; }

  TimeOfDay read_clock() override {
    timespec now;
    clock_gettime(CLOCK_REALTIME, &now);
    tm local;
    localtime_r(&now.tv_sec, &local);
    return {local.tm_hour, local.tm_min, local.tm_sec, static_cast<int>(now.tv_nsec / 10'000'000)};
  }

  std::optional<std::string> take_key() override {
    if (keys_.empty()) return std::nullopt;
    std::string key = std::move(keys_.front());
    keys_.pop_front();
    return key;
  }

  // Sleeps until an event arrives or until the next x.50 s of the clock, when the time string, which
  // rounds to the nearest second, changes: the timeout is rounded up to a whole millisecond, and a
  // timeout never ends early. Closing the window ends the program normally.
  void wait_briefly(const Frame& frame) override {
    present(frame);
    timespec now;
    clock_gettime(CLOCK_REALTIME, &now);
    const long to_half_ms = ((1'500'000'000L - now.tv_nsec) % 1'000'000'000L + 999'999L) / 1'000'000L;
    SDL_Event event;
    if (wait_event(event, static_cast<int>(to_half_ms))) {
      if (!handle(event)) close();
      while (SDL_PollEvent(&event) != 0) {
        if (!handle(event)) close();
      }
      settle_pending_press();
    }
    if (window_gone()) close();
    if (full_present_needed_) present(frame);
  }

  // A short pause first, so that a key still held or repeating is not taken for the answer; closing
  // the window counts as the key. In a screen saver's window no key comes: the report stays until the
  // screen saver ends the program.
  void wait_for_any_key(const Frame& frame) override {
    present(frame);
    SDL_Event event;
    const Uint64 pause_end = SDL_GetTicks64() + 300;
    for (Uint64 now = SDL_GetTicks64(); now < pause_end; now = SDL_GetTicks64()) {
      if (wait_event(event, static_cast<int>(pause_end - now)) && !handle(event)) return;
      if (window_gone()) return;
      if (full_present_needed_) present(frame);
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
      if (full_present_needed_) present(frame);
    }
    pending_press_.reset();
    keys_.clear();
  }

  // Shows what changed since the last present, in bands of text-row height: in each band the changed
  // pixels of each changed row are converted, and the box around them is updated in the window, so
  // that a moving diagonal line costs little more than its own pixels. After an expose, a resize or
  // on the first call, everything.
  void present(const Frame& frame) override {
    if (window_gone()) return;
    const int64_t half_second = lag_log_ != nullptr ? (realtime_us() - 500'000) / 1'000'000 * 1'000'000 + 500'000 : 0;
    const bool time_changed = half_second != lag_half_second_ && lag_half_second_ != 0;
    lag_half_second_ = half_second;
    SDL_Surface* surface = SDL_GetWindowSurface(window_);
    if (surface == nullptr) fail_no_display(SDL_GetError());
    if (surface != surface_ || surface->w != surface_width_ || surface->h != surface_height_) {
      adopt_surface(surface);
    }
    const bool everything = full_present_needed_;
    full_present_needed_ = false;
    if (everything) SDL_FillRect(surface, nullptr, SDL_MapRGB(surface->format, 0, 0, 0));
    if (shrunk_width_ != 0) {
      if (!everything && frame.pixels == shown_.pixels) return;
      shown_ = frame;
      if (SDL_MUSTLOCK(surface) && SDL_LockSurface(surface) != 0) fail_no_display(SDL_GetError());
      SDL_Rect box = convert_shrunk(frame);
      if (everything) box = {0, 0, surface->w, surface->h};  // the letterbox was cleared too
      if (SDL_MUSTLOCK(surface)) SDL_UnlockSurface(surface);
      SDL_UpdateWindowSurfaceRects(window_, &box, 1);
      return;
    }
    if (SDL_MUSTLOCK(surface) && SDL_LockSurface(surface) != 0) fail_no_display(SDL_GetError());
    std::array<SDL_Rect, frame_height / band_rows> boxes;
    int box_count = 0;
    for (int band = 0; band < frame_height; band += band_rows) {
      SDL_Rect box{0, 0, 0, 0};
      for (int y = band; y < band + band_rows; ++y) {
        int first = 0, last = frame_width - 1;
        if (!everything && !changed_span(frame, y, first, last)) continue;
        std::memcpy(&shown_.pixels[y * frame_width + first], &frame.pixels[y * frame_width + first], last - first + 1);
        const SDL_Rect row = convert(frame, first, y, last, y);
        SDL_UnionRect(&box, &row, &box);
      }
      if (box.w > 0 && box.h > 0) boxes[box_count++] = box;
    }
    if (SDL_MUSTLOCK(surface)) SDL_UnlockSurface(surface);
    if (everything) boxes[0] = {0, 0, surface->w, surface->h}, box_count = 1;
    if (box_count == 0) return;
    SDL_UpdateWindowSurfaceRects(window_, boxes.data(), box_count);
    if (time_changed) std::fprintf(lag_log_, "%lld\n", static_cast<long long>(realtime_us() - half_second));
  }

 private:
  // The program's own window, at the requested or the fitting scale, or full screen.
  void open_own_window(std::string_view title) {
    SDL_DisplayMode display;
    SDL_Rect usable;
    if (SDL_GetDesktopDisplayMode(0, &display) != 0 || SDL_GetDisplayUsableBounds(0, &usable) != 0) {
      fail_no_display(SDL_GetError());
    }
    const int requested = requested_scale(display);
    const bool fullscreen = fullscreen_requested();
    const int scale = requested != 0 ? requested : fitting_scale(usable.w, usable.h);
    // A window manager makes the window full screen as it maps it, when the window asks from the
    // start; without one, the window covers the display itself.
    const bool managed = std::strcmp(SDL_GetCurrentVideoDriver(), "x11") != 0 || x11_window_manager_runs();
    const std::string name(title);
    window_ = SDL_CreateWindow(name.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, frame_width * scale,
                               frame_height * scale,
                               SDL_WINDOW_HIDDEN | SDL_WINDOW_RESIZABLE |
                                   (fullscreen && managed ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0));
    if (window_ == nullptr) fail_no_display(SDL_GetError());
    SDL_SetWindowMinimumSize(window_, frame_width, frame_height);
    set_icon();
    SDL_EventState(SDL_MOUSEMOTION, SDL_IGNORE);
    watch_x11_window();
    x11_.window_manager = managed;
    usable_ = usable;
    window_scale_ = requested;
    if (fullscreen && managed) SDL_ShowCursor(SDL_DISABLE);
    if (fullscreen && !managed) set_fullscreen(true);
    SDL_ShowWindow(window_);
    if (!fullscreen) place_window();
    SDL_StartTextInput();
  }

  // Draws into the screen saver's window (0: the root window), which keeps its keys and clicks.
  void take_screen_saver_window(unsigned long number) {
    if (number == 0) number = root_window();
    x11_.foreign = true;
    catch_window_errors(number);  // SDL's selection of the window's events may be refused
    window_ = SDL_CreateWindowFrom(reinterpret_cast<const void*>(number));
    if (window_ == nullptr) fail_no_display(SDL_GetError());
    watch_x11_window();
    if (x11_.display == nullptr) fail_no_display("the screen saver's window is not an X11 window");
    XSelectInput(x11_.display, x11_.window, ExposureMask | StructureNotifyMask);
    SDL_EventState(SDL_MOUSEMOTION, SDL_IGNORE);
  }

  // Whether a window manager runs on the X display, asked through a connection of its own.
  static bool x11_window_manager_runs() {
    Display* display = XOpenDisplay(nullptr);
    if (display == nullptr) return false;
    const bool runs = window_manager_runs(display);
    XCloseDisplay(display);
    return runs;
  }

  // The root window of the default screen.
  static unsigned long root_window() {
    Display* display = XOpenDisplay(nullptr);
    if (display == nullptr) fail_no_display("the X display cannot be opened");
    const Window root = DefaultRootWindow(display);
    XCloseDisplay(display);
    return root;
  }

  // Ends the program as a closed window does (SIGTERM, a close request, a destroyed window).
  [[noreturn]] void close() {
    closed_ = true;
    throw WindowClosed{};
  }

  // Handles one event: keystrokes into the queue, exposes and resizes noted, Alt+Enter toggles full
  // screen; false when the window closes or is destroyed.
  // SDL delivers a key-down and the text input of the same press one after the other.
  bool handle(const SDL_Event& event) {
    if (pending_press_) {
      const KeyDown press = std::move(*pending_press_);
      pending_press_.reset();
      if (event.type == SDL_TEXTINPUT) {
        if (press.text_wins) {
          queue_text(event.text.text);
        } else {
          keys_.push_back(press.keystroke);  // Alt+letter also types its letter: one keystroke
        }
        return true;
      }
      keys_.push_back(press.keystroke);
    }
    switch (event.type) {
      case SDL_QUIT:
        return false;
      case SDL_WINDOWEVENT:
        if (event.window.event == SDL_WINDOWEVENT_CLOSE) return false;
        if (event.window.event == SDL_WINDOWEVENT_EXPOSED || event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
          full_present_needed_ = true;
        }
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
          if (event.key.repeat == 0 && !x11_.foreign) toggle_fullscreen();
          return true;
        }
        KeyDown press = key_down(key);
        if (!press.keystroke.empty()) pending_press_ = std::move(press);
        return true;
      }
      case SDL_TEXTINPUT:
        queue_text(event.text.text);
        return true;
      default:
        return true;
    }
  }

  // Waits up to timeout_ms (-1: without limit) for an event and takes it; false when none came.
  // On X11 the wait is a poll of the connection itself: SDL's own wait, for every event it queues,
  // sends a message to the window through a second connection, and when the server gets that
  // message only after the window is destroyed (closed by us just then, or by another client), the
  // error comes back on a connection whose errors end the process.
  bool wait_event(SDL_Event& event, int timeout_ms) {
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

  // On X11: takes errors about the window and its DestroyNotify, so that a window destroyed by
  // another client ends the program as a closed one does.
  void watch_x11_window() {
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (SDL_GetWindowWMInfo(window_, &info) != SDL_TRUE || info.subsystem != SDL_SYSWM_X11) return;
    x11_.display = info.info.x11.display;
    if (watched_window == nullptr) catch_window_errors(info.info.x11.window);
    SDL_EventState(SDL_SYSWMEVENT, SDL_ENABLE);
  }

  // From now on, Xlib's errors about the window go through note_window_errors.
  void catch_window_errors(Window window) {
    x11_.window = window;
    watched_window = &x11_;
    x11_.previous = XSetErrorHandler(note_window_errors);
  }

  // After the window is destroyed: collects the server's answers to the last requests about it while
  // the handler still takes them, then gives SDL its handler back.
  void stop_watching_x11_window() {
    if (watched_window == nullptr) return;
    if (x11_.display != nullptr) XSync(x11_.display, False);
    XSetErrorHandler(x11_.previous);
    watched_window = nullptr;
    x11_.display = nullptr;
  }

  bool window_gone() const { return x11_.window_gone; }

  // Shows the program's icon on the window (for the task bar and the window list).
  void set_icon() {
    if (icon_.size == 0) return;
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint8_t*>(icon_.rgba), icon_.size,
                                                              icon_.size, 32, icon_.size * 4, SDL_PIXELFORMAT_RGBA32);
    if (surface == nullptr) return;
    SDL_SetWindowIcon(window_, surface);
    SDL_FreeSurface(surface);
  }

  // Sizes and centres the shown window in the usable area of the desktop (without panels): at the
  // requested scale, or at the largest whose window fits there with its decorations, which the
  // window manager tells once the window is shown.
  void place_window() {
    placed_ = true;
    const SDL_Rect& usable = usable_;
    int scale = window_scale_;
    SDL_PumpEvents();
    int top = 0, left = 0, bottom = 0, right = 0;
    SDL_GetWindowBordersSize(window_, &top, &left, &bottom, &right);
    const int inner_width = usable.w - left - right, inner_height = usable.h - top - bottom;
    if (scale == 0) {
      scale = fitting_scale(inner_width, inner_height);
      SDL_SetWindowSize(window_, frame_width * scale, frame_height * scale);
    }
    SDL_SetWindowPosition(window_, usable.x + left + std::max(0, (inner_width - frame_width * scale) / 2),
                          usable.y + top + std::max(0, (inner_height - frame_height * scale) / 2));
  }

  // Alt+Enter: between the window and full screen.
  void toggle_fullscreen() {
    const bool fullscreen = x11_.window_manager ? (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN) != 0
                                                : windowed_bounds_.has_value();
    set_fullscreen(!fullscreen);
  }

  // Full screen, without the mouse pointer, or back to the window. A window manager does it when
  // asked; without one (a bare X server) nobody would, so the window itself loses its border and
  // covers its display, and later takes its place and size back.
  void set_fullscreen(bool on) {
    if (x11_.window_manager) {
      if (SDL_SetWindowFullscreen(window_, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0) return;
    } else if (on) {
      SDL_Rect display;
      if (SDL_GetDisplayBounds(std::max(SDL_GetWindowDisplayIndex(window_), 0), &display) != 0) return;
      SDL_Rect windowed;
      SDL_GetWindowPosition(window_, &windowed.x, &windowed.y);
      SDL_GetWindowSize(window_, &windowed.w, &windowed.h);
      windowed_bounds_ = windowed;
      SDL_SetWindowBordered(window_, SDL_FALSE);
      SDL_SetWindowPosition(window_, display.x, display.y);
      SDL_SetWindowSize(window_, display.w, display.h);
    } else if (windowed_bounds_) {
      const SDL_Rect windowed = *windowed_bounds_;
      windowed_bounds_.reset();
      SDL_SetWindowBordered(window_, SDL_TRUE);
      SDL_SetWindowSize(window_, windowed.w, windowed.h);
      SDL_SetWindowPosition(window_, windowed.x, windowed.y);
    }
    SDL_ShowCursor(on ? SDL_DISABLE : SDL_ENABLE);
    if (!on && !placed_) place_window();  // started full screen: the window takes its place only now
  }

  // Queues each character of typed text that code page 437 has as one keystroke.
  void queue_text(const char* text) {
    for (const char code : utf8_to_cp437(text)) keys_.push_back(std::string(1, code));
  }

  // Once no more events wait, a key-down still pending had no text input: its own keystroke counts.
  void settle_pending_press() {
    if (!pending_press_) return;
    keys_.push_back(std::move(pending_press_->keystroke));
    pending_press_.reset();
  }

  // Whether row y of the frame differs from the shown frame, and if so its first and last changed columns.
  bool changed_span(const Frame& frame, int y, int& first, int& last) const {
    const uint8_t* now = &frame.pixels[y * frame_width];
    const uint8_t* before = &shown_.pixels[y * frame_width];
    if (std::memcmp(now, before, frame_width) == 0) return false;
    // Eight pixels at a time, then one at a time; the row width is a multiple of eight.
    const auto eight_equal = [&](int x) {
      uint64_t a, b;
      std::memcpy(&a, now + x, 8);
      std::memcpy(&b, before + x, 8);
      return a == b;
    };
    first = 0;
    while (eight_equal(first)) first += 8;
    while (now[first] == before[first]) ++first;
    last = frame_width - 8;
    while (eight_equal(last)) last -= 8;
    last += 7;
    while (now[last] == before[last]) --last;
    return true;
  }

  // Takes a new or resized window surface: its scale, letterbox offsets and palette pixel bytes.
  void adopt_surface(SDL_Surface* surface) {
    surface_ = surface;
    surface_width_ = surface->w;
    surface_height_ = surface->h;
    scale_ = fitting_scale(surface->w, surface->h);
    offset_x_ = (surface->w - frame_width * scale_) / 2;
    offset_y_ = (surface->h - frame_height * scale_) / 2;
    // Smaller than the frame (a screen saver's preview): the picture keeps its shape, shrunk.
    shrunk_width_ = shrunk_height_ = 0;
    if (surface->w < frame_width || surface->h < frame_height) {
      shrunk_width_ = std::max(1, std::min(surface->w, surface->h * frame_width / frame_height));
      shrunk_height_ = std::clamp(shrunk_width_ * frame_height / frame_width, 1, surface->h);
      offset_x_ = (surface->w - shrunk_width_) / 2;
      offset_y_ = (surface->h - shrunk_height_) / 2;
    }
    bytes_per_pixel_ = surface->format->BytesPerPixel;
    // Each colour's pixel bytes as the surface stores them, whatever its format and byte order.
    SDL_Surface* one = SDL_CreateRGBSurfaceWithFormat(0, 1, 1, surface->format->BitsPerPixel, surface->format->format);
    if (one == nullptr) fail_no_display(SDL_GetError());
    for (size_t i = 0; i < palette.size(); ++i) {
      SDL_FillRect(one, nullptr,
                   SDL_MapRGB(one->format, channel_8bit(palette[i].red), channel_8bit(palette[i].green),
                              channel_8bit(palette[i].blue)));
      std::memcpy(colour_bytes_[i].data(), one->pixels, bytes_per_pixel_);
    }
    SDL_FreeSurface(one);
    full_present_needed_ = true;
  }

  // Writes the frame shrunk to shrunk_width_ x shrunk_height_ at the offsets: of every frame row and
  // column it keeps those that fall on a surface pixel, evenly spread, and drops the others. Returns
  // the surface rectangle written.
  SDL_Rect convert_shrunk(const Frame& frame) {
    for (int y = 0; y < shrunk_height_; ++y) {
      const uint8_t* in = &frame.pixels[static_cast<size_t>(y * frame_height / shrunk_height_) * frame_width];
      uint8_t* out = static_cast<uint8_t*>(surface_->pixels) + static_cast<size_t>(offset_y_ + y) * surface_->pitch +
                     static_cast<size_t>(offset_x_) * bytes_per_pixel_;
      for (int x = 0; x < shrunk_width_; ++x, out += bytes_per_pixel_) {
        std::memcpy(out, colour_bytes_[in[x * frame_width / shrunk_width_] & 15].data(), bytes_per_pixel_);
      }
    }
    return {offset_x_, offset_y_, shrunk_width_, shrunk_height_};
  }

  // Writes frame pixels x = left..right, y = top..bottom scaled into the surface, which holds the
  // whole scaled frame at the offsets; returns the surface rectangle written.
  SDL_Rect convert(const Frame& frame, int left, int top, int right, int bottom) {
    const SDL_Rect written{offset_x_ + left * scale_, offset_y_ + top * scale_, (right - left + 1) * scale_,
                           (bottom - top + 1) * scale_};
    const size_t row_bytes = static_cast<size_t>(written.w) * bytes_per_pixel_;
    auto* out = static_cast<uint8_t*>(surface_->pixels) + static_cast<size_t>(written.y) * surface_->pitch +
                static_cast<size_t>(written.x) * bytes_per_pixel_;
    for (int y = top; y <= bottom; ++y) {
      const uint8_t* in = &frame.pixels[y * frame_width + left];
      switch (bytes_per_pixel_) {
        case 4: scale_row<4>(in, right - left + 1, out); break;
        case 3: scale_row<3>(in, right - left + 1, out); break;
        case 2: scale_row<2>(in, right - left + 1, out); break;
        default: scale_row<1>(in, right - left + 1, out); break;
      }
      for (int copy = 1; copy < scale_; ++copy) std::memcpy(out + copy * surface_->pitch, out, row_bytes);
      out += static_cast<size_t>(scale_) * surface_->pitch;
    }
    return written;
  }

  // Writes `count` frame pixels, each as `scale_` surface pixels of `Bytes` bytes. The scale and the
  // colours are copied first, as every byte store could otherwise change them and force a reload; the
  // usual scale 2 has its own loop of fixed-size copies.
  template <int Bytes>
  void scale_row(const uint8_t* in, int count, uint8_t* out) const {
    const int scale = scale_;
    const std::array<std::array<uint8_t, 4>, 16> colours = colour_bytes_;
    if (scale == 2) {
      for (int x = 0; x < count; ++x, out += 2 * Bytes) {
        const uint8_t* colour = colours[in[x] & 15].data();
        std::memcpy(out, colour, Bytes);
        std::memcpy(out + Bytes, colour, Bytes);
      }
      return;
    }
    for (int x = 0; x < count; ++x) {
      const uint8_t* colour = colours[in[x] & 15].data();
      for (int copy = 0; copy < scale; ++copy, out += Bytes) std::memcpy(out, colour, Bytes);
    }
  }

  const WindowIcon icon_;
  const std::vector<std::string> arguments_;  // the command line's, after the program's name
  bool sdl_started_ = false;
  bool closed_ = false;  // the window was closed, destroyed, or the program told to end
  SDL_Window* window_ = nullptr;
  X11Watch x11_;  // on X11, the window's connection and what its errors said
  std::optional<SDL_Rect> windowed_bounds_;  // full screen without a window manager: the window's place before
  SDL_Rect usable_{};     // the desktop's area without its panels
  int window_scale_ = 0;  // the window's scale from ECRANS_SCALE, 0 for the largest that fits
  bool placed_ = false;   // whether the window has had its place and size in the usable area

  SDL_Surface* surface_ = nullptr;
  int surface_width_ = 0, surface_height_ = 0;
  int scale_ = 1, offset_x_ = 0, offset_y_ = 0;
  int shrunk_width_ = 0, shrunk_height_ = 0;  // the shrunk picture in a surface smaller than the frame
  int bytes_per_pixel_ = 4;
  std::array<std::array<uint8_t, 4>, 16> colour_bytes_{};
  Frame shown_;  // the frame as last presented
  bool full_present_needed_ = true;

  std::deque<std::string> keys_;
  std::optional<KeyDown> pending_press_;  // a key-down whose text input may follow

  // With ECRANS_LAG_LOG=FILE, the first present after each change of the time string (at the clock's
  // half seconds) writes, when it changes pixels, one line: the microseconds from that half second
  // until the pixels reached the display server (SDL's update returns after a round trip to it).
  std::FILE* lag_log_ = nullptr;
  int64_t lag_half_second_ = 0;  // the last half second before the previous present, when logging
};

}  // namespace

std::unique_ptr<WindowPlatform> make_window_platform(WindowIcon icon, std::vector<std::string> arguments) {
  // Refused arguments are refused again when the SDL window opens, inside the run, with their report.
  std::optional<unsigned long> saver_window;
  try {
    saver_window = screen_saver_window(arguments);
  } catch (const Failure&) {
  }
  if (saver_window) return make_saver_window_platform(*saver_window);
  return std::make_unique<SdlWindowPlatform>(icon, std::move(arguments));
}
