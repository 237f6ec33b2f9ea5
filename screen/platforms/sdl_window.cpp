// The SDL2 window platform: integer-scaled frame in the window surface, local clock, keystroke queue.
#include "sdl_window.h"

#include <SDL.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <deque>
#include <string>

#include "failure.h"
#include "keymap.h"

namespace {

constexpr int max_scale = 32;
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

// The scale from ECRANS_SCALE, or 0 when it is not set; Failure for anything but a whole number 1-32.
int requested_scale() {
  const char* text = std::getenv("ECRANS_SCALE");
  if (text == nullptr || *text == '\0') return 0;
  char* end = nullptr;
  const long scale = std::strtol(text, &end, 10);
  if (*end != '\0' || scale < 1 || scale > max_scale) fail("ECRANS_SCALE must be a whole number from 1 to 32");
  return static_cast<int>(scale);
}

bool fullscreen_requested() {
  const char* text = std::getenv("ECRANS_FULLSCREEN");
  return text != nullptr && std::strcmp(text, "1") == 0;
}

// Microseconds since the epoch on the clock that read_clock reads.
int64_t realtime_us() {
  timespec now;
  clock_gettime(CLOCK_REALTIME, &now);
  return static_cast<int64_t>(now.tv_sec) * 1'000'000 + now.tv_nsec / 1000;
}

// The largest scale at which the frame fits an area, at least 1.
int fitting_scale(int width, int height) {
  return std::clamp(std::min(width / frame_width, height / frame_height), 1, max_scale);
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

class SdlWindowPlatform : public WindowPlatform {
 public:
  ~SdlWindowPlatform() override {
    if (lag_log_ != nullptr) std::fclose(lag_log_);
    if (window_ != nullptr) SDL_DestroyWindow(window_);
    if (sdl_started_) SDL_Quit();
  }

  void open(std::string_view title) override {
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    choose_visible_video_drivers();
    if (SDL_Init(SDL_INIT_VIDEO) != 0) fail_no_display(SDL_GetError());
    sdl_started_ = true;

    int scale = requested_scale();
    const std::string name(title);
    if (fullscreen_requested()) {
      SDL_DisplayMode desktop;
      if (SDL_GetDesktopDisplayMode(0, &desktop) != 0) fail_no_display(SDL_GetError());
      // A borderless desktop-sized window letterboxes exactly, also without a window manager.
      window_ = SDL_CreateWindow(name.c_str(), 0, 0, desktop.w, desktop.h, SDL_WINDOW_BORDERLESS);
      if (scale == 0) scale = fitting_scale(desktop.w, desktop.h);
      SDL_ShowCursor(SDL_DISABLE);
    } else {
      if (scale == 0) {
        SDL_Rect usable;
        if (SDL_GetDisplayUsableBounds(0, &usable) != 0) fail_no_display(SDL_GetError());
        scale = fitting_scale(usable.w, usable.h);
      }
      window_ = SDL_CreateWindow(name.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                 frame_width * scale, frame_height * scale, 0);
    }
    if (window_ == nullptr) fail_no_display(SDL_GetError());
    requested_scale_ = scale;
    SDL_EventState(SDL_MOUSEMOTION, SDL_IGNORE);
    SDL_StartTextInput();
    if (const char* path = std::getenv("ECRANS_LAG_LOG"); path != nullptr && *path != '\0') {
      lag_log_ = std::fopen(path, "w");
      if (lag_log_ == nullptr) fail("ECRANS_LAG_LOG names a file that cannot be written");
    }
  }

  bool is_open() const override { return window_ != nullptr; }
  bool is_interactive() const override { return true; }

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
    if (SDL_WaitEventTimeout(&event, static_cast<int>(to_half_ms)) != 0) {
      if (!handle(event)) throw WindowClosed{};
      while (SDL_PollEvent(&event) != 0) {
        if (!handle(event)) throw WindowClosed{};
      }
      settle_pending_press();
    }
    if (full_present_needed_) present(frame);
  }

  // A short pause first, so that a key still held or repeating is not taken for the answer; closing
  // the window counts as the key.
  void wait_for_any_key(const Frame& frame) override {
    present(frame);
    SDL_Event event;
    const Uint64 pause_end = SDL_GetTicks64() + 300;
    for (Uint64 now = SDL_GetTicks64(); now < pause_end; now = SDL_GetTicks64()) {
      if (SDL_WaitEventTimeout(&event, static_cast<int>(pause_end - now)) != 0 && !handle(event)) return;
      if (full_present_needed_) present(frame);
    }
    while (SDL_PollEvent(&event) != 0) {
      if (!handle(event)) return;
    }
    pending_press_.reset();
    keys_.clear();
    while (keys_.empty()) {
      if (SDL_WaitEvent(&event) != 0 && !handle(event)) return;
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
  // Handles one event: keystrokes into the queue, exposes and resizes noted; false when the window closes.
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
      case SDL_KEYDOWN: {
        KeyDown press = key_down(event.key.keysym);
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
    scale_ = std::min(requested_scale_, fitting_scale(surface->w, surface->h));
    offset_x_ = (surface->w - frame_width * scale_) / 2;
    offset_y_ = (surface->h - frame_height * scale_) / 2;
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

  // Writes frame pixels x = left..right, y = top..bottom scaled into the surface, clipped to it;
  // returns the surface rectangle written. Frame pixels are never cut: the offsets are negative only
  // for a surface smaller than the frame, and the scale is then 1.
  SDL_Rect convert(const Frame& frame, int left, int top, int right, int bottom) {
    left = std::max(left, -offset_x_);
    top = std::max(top, -offset_y_);
    right = std::min(right, (surface_width_ - offset_x_) / scale_ - 1);
    bottom = std::min(bottom, (surface_height_ - offset_y_) / scale_ - 1);
    if (left > right || top > bottom) return {0, 0, 0, 0};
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

  bool sdl_started_ = false;
  SDL_Window* window_ = nullptr;
  int requested_scale_ = 1;

  SDL_Surface* surface_ = nullptr;
  int surface_width_ = 0, surface_height_ = 0;
  int scale_ = 1, offset_x_ = 0, offset_y_ = 0;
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

std::unique_ptr<WindowPlatform> make_window_platform() { return std::make_unique<SdlWindowPlatform>(); }
