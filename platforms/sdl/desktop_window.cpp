// The desktop window platform: its own SDL window at an integer scale, placed on the desktop, full
// screen and back.
#include "desktop_window.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>

#include "failure.h"
#include "window.h"
#include "window_settings.h"

namespace {

// Unless SDL_VIDEODRIVER names the drivers to try, lets SDL try only those that show a window: SDL
// would otherwise fall back to its invisible offscreen driver, and the Wayland driver, which cannot
// connect without a runtime directory, would write its own complaint to standard error. A program
// handed a connection to a Wayland compositor (WAYLAND_SOCKET, as a screen locker gives its
// background programs) tries the Wayland driver first: that connection is the one it must draw on.
void choose_visible_video_drivers() {
  if (std::getenv("SDL_VIDEODRIVER") != nullptr) return;
  const char* runtime_dir = std::getenv("XDG_RUNTIME_DIR");
  const char* wayland_display = std::getenv("WAYLAND_DISPLAY");
  const char* wayland_socket = std::getenv("WAYLAND_SOCKET");
  const bool handed_socket = wayland_socket != nullptr && *wayland_socket != '\0';
  const bool wayland_reachable =
      handed_socket || runtime_dir != nullptr || (wayland_display != nullptr && *wayland_display == '/');
  std::string drivers;
  for (int i = 0; i < SDL_GetNumVideoDrivers(); ++i) {
    const std::string driver = SDL_GetVideoDriver(i);
    if (driver == "offscreen" || driver == "dummy" || (driver == "wayland" && !wayland_reachable)) {
      continue;
    }
    if (driver == "wayland" && handed_socket) {
      drivers = driver + (drivers.empty() ? "" : ",") + drivers;
      continue;
    }
    drivers += (drivers.empty() ? "" : ",") + driver;
  }
  SDL_SetHint(SDL_HINT_VIDEODRIVER, drivers.c_str());
}

// Whether a window manager runs on the X display, asked through a connection of its own.
bool x11_window_manager_runs() {
  Display* display = XOpenDisplay(nullptr);
  if (display == nullptr) return false;
  const bool runs = window_manager_runs(display);
  XCloseDisplay(display);
  return runs;
}

class DesktopWindow : public SdlWindow {
 public:
  DesktopWindow(WindowIcon icon, const WindowChoice& choice) : icon_(icon), choice_(choice) {
    drifts_ = choice.drift.value_or(choice.saver);
    ends_on_input_ = choice.saver;
  }

  // With --loop or as a screen saver, until the window is closed, input ends a screen saver, or the
  // program is told to end.
  bool runs_again() const override { return (choice_.loop || choice_.saver) && !closed_; }

 private:
  void choose_video_drivers() override {
    choose_visible_video_drivers();
    // Where the window is shown through Mesa's software rasteriser (Wayland without a GPU), its worker
    // threads would wake many times a second for a picture that changes once a second; drawing on the
    // program's own thread gives the same pixels.
    setenv("LP_NUM_THREADS", "0", 0);
  }

  // The program's own window on the chosen display, at the requested or the fitting scale, or full
  // screen; the command line's choice wins over ECRANS_SCALE and ECRANS_FULLSCREEN.
  void make_window(std::string_view title) override {
    const int display_index = chosen_display();
    SDL_DisplayMode display;
    SDL_Rect usable;
    if (SDL_GetDesktopDisplayMode(display_index, &display) != 0 ||
        SDL_GetDisplayUsableBounds(display_index, &usable) != 0) {
      fail_no_display(SDL_GetError());
    }
    const Parsed<int> requested = read_window_scale(choice_.scale, std::getenv("ECRANS_SCALE"), display.w, display.h);
    if (!requested.refusal.empty()) fail(requested.refusal.c_str());
    const Parsed<bool> fullscreen = read_window_fullscreen(choice_.fullscreen, std::getenv("ECRANS_FULLSCREEN"));
    if (!fullscreen.refusal.empty()) fail(fullscreen.refusal.c_str());
    const int scale = requested.value != 0 ? requested.value : fitting_scale(usable.w, usable.h);
    // A window manager makes the window full screen as it maps it, when the window asks from the
    // start; without one, the window covers the display itself.
    const bool managed = std::strcmp(SDL_GetCurrentVideoDriver(), "x11") != 0 || x11_window_manager_runs();
    const std::string name(title);
    window_ = SDL_CreateWindow(name.c_str(), SDL_WINDOWPOS_CENTERED_DISPLAY(display_index),
                               SDL_WINDOWPOS_CENTERED_DISPLAY(display_index), frame_width * scale,
                               frame_height * scale,
                               SDL_WINDOW_HIDDEN | SDL_WINDOW_RESIZABLE |
                                   (fullscreen.value && managed ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0));
    if (window_ == nullptr) fail_no_display(SDL_GetError());
    SDL_SetWindowMinimumSize(window_, frame_width, frame_height);
    set_icon();
    SDL_EventState(SDL_MOUSEMOTION, SDL_IGNORE);
    watch_x11_window();
    x11_.window_manager = managed;
    usable_ = usable;
    window_scale_ = requested.value;
    if (fullscreen.value && managed) SDL_ShowCursor(SDL_DISABLE);
    if (fullscreen.value && !managed) set_fullscreen(true);
    SDL_ShowWindow(window_);
    if (!fullscreen.value) place_window();
    SDL_StartTextInput();
  }

  // The display that --display names (the first by default); Failure when there is no such display.
  int chosen_display() const {
    const int count = SDL_GetNumVideoDisplays();
    if (count < 1) fail_no_display(SDL_GetError());
    const int chosen = choice_.display.value_or(0);
    if (chosen >= count) fail_missing_display(chosen, count);
    return chosen;
  }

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
  void toggle_fullscreen() override {
    const bool fullscreen = x11_.window_manager ? (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN) != 0
                                                : windowed_bounds_.has_value();
    set_fullscreen(!fullscreen);
  }

  // Full screen, without the mouse pointer, or back to the window. A window manager does it when
  // asked; without one (a bare X server) nobody would, so the window itself loses its border and
  // covers its display, and later takes its place and size back.
  void window_resized(int width, int height) override {
    if (!replace_after_leaving_) return;
    SDL_Rect display;
    if (SDL_GetDisplayBounds(std::max(SDL_GetWindowDisplayIndex(window_), 0), &display) != 0) return;
    if (width == display.w && height == display.h) return;  // still full screen
    replace_after_leaving_ = false;
    place_window();
  }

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
    if (!on && !placed_) {
      // Started full screen: the window takes its place only now. The window manager may still be
      // leaving full screen, without its decorations (whose size the place depends on), and may give
      // the window back the size it had before, over ours: once it gives a size that is not the
      // display's, the window takes its place again.
      place_window();
      replace_after_leaving_ = x11_.window_manager;
    }
  }

  const WindowIcon icon_;
  const WindowChoice choice_;
  std::optional<SDL_Rect> windowed_bounds_;  // full screen without a window manager: the window's place before
  SDL_Rect usable_{};     // the desktop's area without its panels
  int window_scale_ = 0;  // the window's scale from --scale or ECRANS_SCALE, 0 for the largest that fits
  bool placed_ = false;   // whether the window has had its place and size in the usable area
  bool replace_after_leaving_ = false;  // the window manager may still restore the size from before
};

}  // namespace

std::unique_ptr<WindowPlatform> make_sdl_window_platform(WindowIcon icon, const WindowChoice& choice) {
  WindowChoice shown = choice;
  if (choice.saver) shown.fullscreen = true;  // a screen saver covers its display
  return std::make_unique<DesktopWindow>(icon, shown);
}

DisplayList list_sdl_displays() {
  choose_visible_video_drivers();
  if (SDL_Init(SDL_INIT_VIDEO) != 0) return {{}, std::string("No display could be opened (") + SDL_GetError() + ")"};
  DisplayList list;
  for (int index = 0; index < SDL_GetNumVideoDisplays(); ++index) {
    SDL_Rect bounds{};
    SDL_GetDisplayBounds(index, &bounds);
    const char* name = SDL_GetDisplayName(index);
    list.lines.push_back(std::to_string(index) + ": " + std::to_string(bounds.w) + "x" + std::to_string(bounds.h) +
                         " at " + std::to_string(bounds.x) + "," + std::to_string(bounds.y) +
                         (name != nullptr && *name != '\0' ? std::string(" (") + name + ")" : std::string()));
  }
  SDL_Quit();
  return list;
}
