// The screen saver's window platform: plain Xlib images (shared memory where the server offers it) in a given window.
#include "saver_window.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XShm.h>
#include <poll.h>
#include <sys/ipc.h>
#include <sys/shm.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <string>

#include "common/drift_place.h"
#include "common/lag_log.h"
#include "common/real_clock.h"
#include "common/saver_pixels.h"
#include "common/x11_watch.h"
#include "failure.h"

namespace {

// What Xlib's error handler knows of the window. Xlib reports errors through one process-wide handler
// that takes no context, so the platform's state is reached through `watched` while it is open.
struct XWatch {
  Window window = 0;
  bool gone = false;           // the window was destroyed (by its owner, usually)
  bool probing_shm = false;    // an error now means the server cannot attach our shared memory
  bool shm_refused = false;
  int unexpected_error = 0;    // the first other error's code and request, 0 for none
  int unexpected_request = 0;
};
XWatch* watched = nullptr;

// An error about the window (BadWindow, BadDrawable) means it was destroyed; every error after that
// comes from requests sent before the program knew (drawing into it, a GC made on it), and changes
// nothing more. Anything else is noted, to fail once Xlib has returned.
int note_x_error(Display*, XErrorEvent* error) {
  XWatch* const watch = watched;
  if (watch == nullptr || watch->gone) return 0;
  if ((error->error_code == BadWindow || error->error_code == BadDrawable) && error->resourceid == watch->window) {
    watch->gone = true;
  } else if (watch->probing_shm) {
    watch->shm_refused = true;
  } else if (watch->unexpected_error == 0) {
    watch->unexpected_error = error->error_code;
    watch->unexpected_request = error->request_code;
  }
  return 0;
}

class SaverWindowPlatform : public WindowPlatform {
 public:
  SaverWindowPlatform(unsigned long window, bool drifts, std::optional<int> scale_limit)
      : requested_window_(window), drifts_(drifts), scale_limit_(scale_limit) {}

  ~SaverWindowPlatform() override {
    if (display_ == nullptr) return;
    drop_image();
    if (gc_ != nullptr) XFreeGC(display_, gc_);
    // Closing waits for the server's last answers, which still go through our handler.
    XCloseDisplay(display_);
    XSetErrorHandler(nullptr);
    watched = nullptr;
  }

  void open(std::string_view) override {
    if (display_ != nullptr) return;
    display_ = XOpenDisplay(nullptr);
    if (display_ == nullptr) fail_no_display("the X display cannot be opened");
    watched = &watch_;
    XSetErrorHandler(note_x_error);
    end_on_lost_x_display();
    const unsigned long window = requested_window_ == 0 ? DefaultRootWindow(display_) : requested_window_;
    // Window numbers have 29 bits; a larger one would name another window once cut to the wire's 32.
    if (window > 0x1FFFFFFF) fail_missing_saver_window();
    watch_.window = window;
    // Selected first, so that a destruction after the attributes were read is always told.
    XSelectInput(display_, window, ExposureMask | StructureNotifyMask);
    XWindowAttributes attributes;
    if (XGetWindowAttributes(display_, window, &attributes) == 0 || watch_.gone) {
      fail_missing_saver_window();
    }
    window_ = window;
    visual_ = attributes.visual;
    depth_ = attributes.depth;
    width_ = attributes.width;
    height_ = attributes.height;
    gc_ = XCreateGC(display_, window_, 0, nullptr);
    choose_colours(attributes.colormap);
    use_shm_ = XShmQueryExtension(display_) == True;
    lag_log_.open();
    drift_ = DriftClock(drifts_);
    check_errors();
  }

  bool is_open() const override { return window_ != 0; }
  bool is_interactive() const override { return true; }
  bool runs_again() const override { return !closed_; }

  TimeOfDay read_clock() override { return read_local_clock(); }

  // The screen saver keeps the keys of its window.
  std::optional<std::string> take_key() override { return std::nullopt; }

  // Sleeps until an event arrives or until the next x.50 s of the clock, when the time string, which
  // rounds to the nearest second, changes (the timeout rounded up to a whole millisecond). The
  // window destroyed ends the program normally (SIGTERM and SIGINT end the process at once).
  void wait_briefly(const Frame& frame) override {
    present(frame);
    wait_for_events(milliseconds_to_half_second(realtime_microseconds()));
    if (ended()) close();
    if (full_present_needed_) present(frame);
  }

  // No key comes in a screen saver's window: the report stays until the window is destroyed or the
  // program told to end.
  void wait_for_any_key(const Frame& frame) override {
    present(frame);
    while (!ended()) {
      wait_for_events(-1);
      if (full_present_needed_ && !ended()) present(frame);
    }
    closed_ = true;
  }

  // Shows what changed since the last present, in bands of text-row height (one image request per
  // band, around the changed pixels of its rows); after an expose, a resize or on the first call,
  // everything. Only flushed, never waited for: the server's answers would wake the program.
  void present(const Frame& frame) override {
    if (ended()) return;
    lag_log_.start_present();
    const std::optional<int64_t> step = drift_.step();
    if (image_ == nullptr || image_->width != width_ || image_->height != height_) {
      make_image(step);
    } else if (step != place_step_) {
      place_ = place_picture(width_, height_, step, scale_limit_);
      place_step_ = step;
      full_present_needed_ = true;
    }
    if (image_ == nullptr) return;  // the window has no pixels
    const PixelImage pixels{reinterpret_cast<uint8_t*>(image_->data), width_, height_, image_->bytes_per_line,
                            image_->bits_per_pixel / 8};
    const std::vector<Box> boxes = convert_changes(frame, shown_, pixels, place_, colour_bytes_, full_present_needed_);
    full_present_needed_ = false;
    for (const Box& box : boxes) put(box);
    if (boxes.empty()) return;
    XFlush(display_);
    lag_log_.note_changed_pixels();
  }

 private:
  // The window destroyed.
  bool ended() const { return watch_.gone; }

  [[noreturn]] void close() {
    closed_ = true;
    throw WindowClosed{};
  }

  // Takes the waiting events, then waits up to timeout_ms (-1: without limit) for more on the
  // connection, and takes those.
  void wait_for_events(int timeout_ms) {
    take_events();
    if (ended() || full_present_needed_) return;
    pollfd connection{ConnectionNumber(display_), POLLIN, 0};
    poll(&connection, 1, timeout_ms);
    take_events();
  }

  // Notes exposes, size changes and the window's destruction; Failure for a refused request.
  void take_events() {
    while (XPending(display_) > 0) {
      XEvent event;
      XNextEvent(display_, &event);
      if (event.type == Expose) {
        full_present_needed_ = true;
      } else if (event.type == ConfigureNotify && event.xconfigure.window == window_) {
        full_present_needed_ |= event.xconfigure.width != width_ || event.xconfigure.height != height_;
        width_ = event.xconfigure.width;
        height_ = event.xconfigure.height;
      } else if (event.type == DestroyNotify && event.xdestroywindow.window == window_) {
        watch_.gone = true;
      }
    }
    check_errors();
  }

  // Fails once for each refused request, so that the report of one can stay on the screen.
  void check_errors() {
    if (watch_.unexpected_error == 0) return;
    const std::string message = "The display refused a request (error " + std::to_string(watch_.unexpected_error) +
                                " on request " + std::to_string(watch_.unexpected_request) + ")";
    watch_.unexpected_error = 0;
    fail(message.c_str());
  }

  // Each palette colour's pixel value in the window's visual: computed for TrueColor, else allocated
  // in the window's colour map.
  void choose_colours(Colormap colormap) {
    for (size_t i = 0; i < palette.size(); ++i) {
      const uint8_t red = channel_8bit(palette[i].red), green = channel_8bit(palette[i].green),
                    blue = channel_8bit(palette[i].blue);
      if (visual_->c_class == TrueColor) {
        pixel_values_[i] = true_colour_pixel(red, green, blue, visual_->red_mask, visual_->green_mask, visual_->blue_mask);
        continue;
      }
      XColor colour{};
      colour.red = static_cast<unsigned short>(red * 257);
      colour.green = static_cast<unsigned short>(green * 257);
      colour.blue = static_cast<unsigned short>(blue * 257);
      if (XAllocColor(display_, colormap, &colour) == 0) fail("The screen saver's window cannot show 16 colours");
      pixel_values_[i] = colour.pixel;
    }
  }

  // An image of the window's size, in shared memory when the server can attach it (asked once, with
  // the one round trip per new size), else in the program's memory; none for a window without pixels.
  // The picture lies where the drift's step puts it.
  void make_image(std::optional<int64_t> drift_step) {
    drop_image();
    full_present_needed_ = true;
    if (width_ <= 0 || height_ <= 0) return;
    if (use_shm_) {
      image_ = XShmCreateImage(display_, visual_, depth_, ZPixmap, nullptr, &shm_, width_, height_);
      if (image_ != nullptr) attach_shared_memory();
    }
    if (image_ == nullptr) {
      image_ = XCreateImage(display_, visual_, depth_, ZPixmap, 0, nullptr, width_, height_, 32, 0);
      if (image_ == nullptr) fail("Out of memory");
      image_->data = static_cast<char*>(std::calloc(static_cast<size_t>(image_->bytes_per_line), height_));
      if (image_->data == nullptr) fail("Out of memory");
    }
    place_ = place_picture(width_, height_, drift_step, scale_limit_);
    place_step_ = drift_step;
    const int bytes_per_pixel = image_->bits_per_pixel / 8;
    if (image_->bits_per_pixel % 8 != 0 || bytes_per_pixel < 1 || bytes_per_pixel > 4) {
      fail("The screen saver's window cannot show 16 colours");
    }
    colour_bytes_ = colour_bytes(pixel_values_, bytes_per_pixel, image_->byte_order == LSBFirst);
  }

  // Gives the new shared-memory image its segment and the server access to it; without it (a server
  // on another machine, a refusal), images stay in the program's memory from now on.
  void attach_shared_memory() {
    shm_.shmid = shmget(IPC_PRIVATE, static_cast<size_t>(image_->bytes_per_line) * image_->height, IPC_CREAT | 0600);
    void* memory = shm_.shmid >= 0 ? shmat(shm_.shmid, nullptr, 0) : reinterpret_cast<void*>(-1);
    if (memory != reinterpret_cast<void*>(-1)) {
      shm_.shmaddr = image_->data = static_cast<char*>(memory);
      shm_.readOnly = False;
      watch_.probing_shm = true;
      watch_.shm_refused = false;
      XShmAttach(display_, &shm_);
      XSync(display_, False);
      watch_.probing_shm = false;
    }
    if (shm_.shmid >= 0) shmctl(shm_.shmid, IPC_RMID, nullptr);  // freed once both sides let go
    if (memory != reinterpret_cast<void*>(-1) && !watch_.shm_refused) {
      shm_attached_ = true;
      return;
    }
    if (memory != reinterpret_cast<void*>(-1)) shmdt(memory);
    image_->data = nullptr;
    XDestroyImage(image_);
    image_ = nullptr;
    use_shm_ = false;
  }

  void drop_image() {
    if (image_ == nullptr) return;
    if (shm_attached_) {
      XShmDetach(display_, &shm_);
      shmdt(shm_.shmaddr);
      image_->data = nullptr;  // the segment is not the image's to free
      shm_attached_ = false;
    }
    XDestroyImage(image_);
    image_ = nullptr;
  }

  void put(const Box& box) {
    if (shm_attached_) {
      XShmPutImage(display_, window_, gc_, image_, box.x, box.y, box.x, box.y, box.width, box.height, False);
    } else {
      XPutImage(display_, window_, gc_, image_, box.x, box.y, box.x, box.y, box.width, box.height);
    }
  }

  const unsigned long requested_window_;  // as given: 0 for the root window
  const bool drifts_;                     // whether the picture drifts once open
  const std::optional<int> scale_limit_;  // the largest scale the picture may take, when chosen
  Display* display_ = nullptr;
  Window window_ = 0;  // once open
  XWatch watch_;
  bool closed_ = false;  // the window was destroyed or the program told to end
  Visual* visual_ = nullptr;
  int depth_ = 0;
  int width_ = 0, height_ = 0;  // the window's size as last told
  GC gc_ = nullptr;
  std::array<unsigned long, 16> pixel_values_{};

  bool use_shm_ = false;
  bool shm_attached_ = false;
  XShmSegmentInfo shm_{};
  XImage* image_ = nullptr;
  Placement place_;
  DriftClock drift_;                      // started as the platform opens
  std::optional<int64_t> place_step_;     // the drift's step that place_ is for
  ColourBytes colour_bytes_{};
  Frame shown_;  // the frame as last presented
  bool full_present_needed_ = true;
  LagLog lag_log_;  // the pixels count as handed over once written to the display's connection
};

}  // namespace

std::unique_ptr<WindowPlatform> make_xlib_saver_platform(const WindowChoice& choice) {
  return std::make_unique<SaverWindowPlatform>(choice.window, choice.drift.value_or(true), choice.scale);
}
