// The screen saver's window drawn through SDL: SDL takes the window another program made, and the
// errors that come of not owning it are let pass.
#include "foreign_window.h"

#define Screen X11Screen
#include <X11/Xproto.h>
#undef Screen

#include "window.h"

namespace {

// On a screen saver's window, SDL's asking for its clicks is refused (BadAccess) when the screen saver
// takes them itself; the program needs only the window's size and exposures. When such a window
// moves, SDL translates its place through its parent, which the root window has not, nor a window
// being destroyed: a BadWindow about no window at all changes nothing.
bool tolerates_foreign_window_errors(const XErrorEvent& error) {
  return (error.error_code == BadAccess && error.request_code == X_ChangeWindowAttributes) ||
         (error.error_code == BadWindow && error.resourceid == None);
}

// The root window of the default screen.
unsigned long root_window() {
  Display* display = XOpenDisplay(nullptr);
  if (display == nullptr) fail_no_display("the X display cannot be opened");
  const Window root = DefaultRootWindow(display);
  XCloseDisplay(display);
  return root;
}

class SdlSaverWindow : public SdlWindow {
 public:
  explicit SdlSaverWindow(unsigned long window) : number_(window) {}

  bool runs_again() const override { return !closed_; }

 private:
  void choose_video_drivers() override { SDL_SetHint(SDL_HINT_VIDEODRIVER, "x11"); }  // the screen saver's are X11's

  // Draws into the screen saver's window, which keeps its keys and clicks.
  void make_window(std::string_view) override {
    const unsigned long number = number_ != 0 ? number_ : root_window();
    x11_.tolerates = tolerates_foreign_window_errors;
    catch_window_errors(x11_, number);  // SDL's selection of the window's events may be refused
    window_ = SDL_CreateWindowFrom(reinterpret_cast<const void*>(number));
    if (window_ == nullptr) fail_no_display(SDL_GetError());
    watch_x11_window();
    if (x11_.display == nullptr) fail_no_display("the screen saver's window is not an X11 window");
    XSelectInput(x11_.display, x11_.window, ExposureMask | StructureNotifyMask);
    SDL_EventState(SDL_MOUSEMOTION, SDL_IGNORE);
  }

  const unsigned long number_;
};

}  // namespace

std::unique_ptr<WindowPlatform> make_sdl_saver_window_platform(unsigned long window) {
  return std::make_unique<SdlSaverWindow>(window);
}
