// Presenting the frame into one X11 window: colours, a picture-sized image, changed bands, the border.
#include "window_picture.h"

#include <X11/Xutil.h>
#include <sys/ipc.h>
#include <sys/shm.h>

#include <cstdlib>
#include <vector>

#include "failure.h"

namespace {

// The size of the picture as placed: the scaled frame, or the shrunk one.
Box picture_box(const Placement& place) {
  if (place.shrunk_width != 0) return {place.x, place.y, place.shrunk_width, place.shrunk_height};
  return {place.x, place.y, frame_width * place.scale, frame_height * place.scale};
}

}  // namespace

WindowPicture::WindowPicture(Display* display, Window window, const XWindowAttributes& attributes,
                             XErrorWatch& watch, std::optional<int> scale_limit, const std::string& colours_refusal)
    : display_(display),
      window_(window),
      visual_(attributes.visual),
      depth_(attributes.depth),
      watch_(watch),
      scale_limit_(scale_limit),
      width_(attributes.width),
      height_(attributes.height) {
  gc_ = XCreateGC(display_, window_, 0, nullptr);
  choose_colours(attributes.colormap, colours_refusal);
  use_shm_ = XShmQueryExtension(display_) == True;
}

WindowPicture::~WindowPicture() {
  drop_image();
  XFreeGC(display_, gc_);
}

void WindowPicture::resize(int width, int height) {
  if (width == width_ && height == height_) return;
  width_ = width;
  height_ = height;
  placed_ = false;
  full_present_needed_ = true;
}

bool WindowPicture::present(const Frame& frame) {
  if (width_ <= 0 || height_ <= 0) return false;  // the window has no pixels
  const std::optional<int64_t> step = drift_.step();
  if (!placed_ || step != place_step_) {
    place_ = place_picture(width_, height_, step, scale_limit_);
    place_step_ = step;
    placed_ = true;
    full_present_needed_ = true;
  }
  const Box picture = picture_box(place_);
  if (image_ == nullptr || image_->width != picture.width || image_->height != picture.height) {
    if (refused_image_ && refused_image_->width == picture.width && refused_image_->height == picture.height) {
      return false;
    }
    make_image(picture.width, picture.height);
    full_present_needed_ = true;
  }
  const PixelImage pixels{reinterpret_cast<uint8_t*>(image_->data), picture.width, picture.height,
                          image_->bytes_per_line, image_->bits_per_pixel / 8};
  Placement in_image = place_;
  in_image.x = in_image.y = 0;
  const bool everything = full_present_needed_;
  full_present_needed_ = false;
  const std::vector<Box> boxes = convert_changes(frame, shown_, pixels, in_image, colour_bytes_, everything);
  if (everything) fill_border();
  for (const Box& box : boxes) put({place_.x + box.x, place_.y + box.y, box.width, box.height});
  if (boxes.empty() && !everything) return false;
  XFlush(display_);
  return true;
}

// Each palette colour's pixel value in the window's visual: computed for TrueColor, else allocated in
// the window's colour map.
void WindowPicture::choose_colours(Colormap colormap, const std::string& colours_refusal) {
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
    if (XAllocColor(display_, colormap, &colour) == 0) fail(colours_refusal.c_str());
    pixel_values_[i] = colour.pixel;
  }
}

// An image of the picture's size, in shared memory when the server can attach it (asked once, with the
// one round trip per new size), else in the program's memory. Without the memory, no image and
// "Out of memory".
void WindowPicture::make_image(int width, int height) {
  drop_image();
  refused_image_.reset();
  if (use_shm_) {
    image_ = XShmCreateImage(display_, visual_, depth_, ZPixmap, nullptr, &shm_, width, height);
    if (image_ != nullptr && !attach_shared_memory()) {
      XDestroyImage(image_);
      image_ = nullptr;
    }
  }
  if (image_ == nullptr) {
    image_ = XCreateImage(display_, visual_, depth_, ZPixmap, 0, nullptr, width, height, 32, 0);
    if (image_ != nullptr) {
      image_->data = static_cast<char*>(std::malloc(static_cast<size_t>(image_->bytes_per_line) * height));
      if (image_->data == nullptr) {
        XDestroyImage(image_);
        image_ = nullptr;
      }
    }
  }
  if (image_ == nullptr) {
    refused_image_ = Box{0, 0, width, height};
    fail("Out of memory");
  }
  const int bytes_per_pixel = image_->bits_per_pixel / 8;
  if (image_->bits_per_pixel % 8 != 0 || bytes_per_pixel < 1 || bytes_per_pixel > 4) {
    drop_image();
    refused_image_ = Box{0, 0, width, height};
    fail("The window cannot show 16 colours");
  }
  colour_bytes_ = colour_bytes(pixel_values_, bytes_per_pixel, image_->byte_order == LSBFirst);
}

// Gives the new shared-memory image its segment and the server access to it; without it (a server on
// another machine, a refusal, no memory), images stay in the program's memory from now on.
bool WindowPicture::attach_shared_memory() {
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
    return true;
  }
  if (memory != reinterpret_cast<void*>(-1)) shmdt(memory);
  image_->data = nullptr;
  // A refusal stays; a segment that could not be had may come another time, but the memory is short.
  use_shm_ = false;
  return false;
}

void WindowPicture::drop_image() {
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

// The window around the picture, black: up to four rectangles the server fills.
void WindowPicture::fill_border() {
  const Box p = picture_box(place_);
  std::vector<XRectangle> border;
  const auto add = [&border](int x, int y, int width, int height) {
    if (width > 0 && height > 0) {
      border.push_back({static_cast<short>(x), static_cast<short>(y), static_cast<unsigned short>(width),
                        static_cast<unsigned short>(height)});
    }
  };
  add(0, 0, width_, p.y);
  add(0, p.y + p.height, width_, height_ - p.y - p.height);
  add(0, p.y, p.x, p.height);
  add(p.x + p.width, p.y, width_ - p.x - p.width, p.height);
  if (border.empty()) return;
  XSetForeground(display_, gc_, pixel_values_[0]);
  XFillRectangles(display_, window_, gc_, border.data(), static_cast<int>(border.size()));
}

void WindowPicture::put(const Box& box) {
  const int source_x = box.x - place_.x, source_y = box.y - place_.y;
  if (shm_attached_) {
    XShmPutImage(display_, window_, gc_, image_, source_x, source_y, box.x, box.y, box.width, box.height, False);
  } else {
    XPutImage(display_, window_, gc_, image_, source_x, source_y, box.x, box.y, box.width, box.height);
  }
}
