// Converting changed frame rows into a window surface at an integer scale, or shrunk, and updating them.
#include "present.h"

#include <algorithm>
#include <cstring>

#include "window.h"
#include "window_settings.h"

namespace {

constexpr int band_rows = 16;  // the frame rows of one band of a present

}  // namespace

bool SurfacePresenter::present(SDL_Window* window, const Frame& frame) {
  SDL_Surface* surface = SDL_GetWindowSurface(window);
  if (surface == nullptr) fail_no_display(SDL_GetError());
  const std::optional<int64_t> step = drift_.step();
  if (surface != surface_ || surface->w != surface_width_ || surface->h != surface_height_ || step != shown_step_) {
    shown_step_ = step;
    adopt_surface(surface);
  }
  const bool everything = full_present_needed_;
  full_present_needed_ = false;
  if (everything) SDL_FillRect(surface, nullptr, SDL_MapRGB(surface->format, 0, 0, 0));
  if (shrunk_width_ != 0) {
    if (!everything && frame.pixels == shown_.pixels) return false;
    shown_ = frame;
    if (SDL_MUSTLOCK(surface) && SDL_LockSurface(surface) != 0) fail_no_display(SDL_GetError());
    SDL_Rect box = convert_shrunk(frame);
    if (everything) box = {0, 0, surface->w, surface->h};  // the letterbox was cleared too
    if (SDL_MUSTLOCK(surface)) SDL_UnlockSurface(surface);
    SDL_UpdateWindowSurfaceRects(window, &box, 1);
    return true;
  }
  if (SDL_MUSTLOCK(surface) && SDL_LockSurface(surface) != 0) fail_no_display(SDL_GetError());
  std::array<SDL_Rect, frame_height / band_rows> boxes;
  int box_count = 0;
  for (int band = 0; band < frame_height; band += band_rows) {
    SDL_Rect box{0, 0, 0, 0};
    for (int y = band; y < band + band_rows; ++y) {
      int first = 0, last = frame_width - 1;
      if (!everything && !changed_span(frame, shown_, y, first, last)) continue;
      std::memcpy(&shown_.pixels[y * frame_width + first], &frame.pixels[y * frame_width + first], last - first + 1);
      const SDL_Rect row = convert(frame, first, y, last, y);
      SDL_UnionRect(&box, &row, &box);
    }
    if (box.w > 0 && box.h > 0) boxes[box_count++] = box;
  }
  if (SDL_MUSTLOCK(surface)) SDL_UnlockSurface(surface);
  if (everything) {
    boxes[0] = {0, 0, surface->w, surface->h};
    box_count = 1;
  }
  if (box_count == 0) return false;
  SDL_UpdateWindowSurfaceRects(window, boxes.data(), box_count);
  return true;
}


// Takes a new or resized window surface, or a new step of the drift: its scale, the picture's corner
// and the palette's pixel bytes.
void SurfacePresenter::adopt_surface(SDL_Surface* surface) {
  surface_ = surface;
  surface_width_ = surface->w;
  surface_height_ = surface->h;
  scale_ = fitting_scale(surface->w, surface->h);
  int picture_width = frame_width * scale_, picture_height = frame_height * scale_;
  // Smaller than the frame (a screen saver's preview): the picture keeps its shape, shrunk.
  shrunk_width_ = shrunk_height_ = 0;
  if (surface->w < frame_width || surface->h < frame_height) {
    shrunk_width_ = std::max(1, std::min(surface->w, surface->h * frame_width / frame_height));
    shrunk_height_ = std::clamp(shrunk_width_ * frame_height / frame_width, 1, surface->h);
    picture_width = shrunk_width_, picture_height = shrunk_height_;
  }
  const DriftOffset corner = picture_corner(shown_step_, surface->w, surface->h, picture_width, picture_height);
  offset_x_ = corner.x;
  offset_y_ = corner.y;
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
SDL_Rect SurfacePresenter::convert_shrunk(const Frame& frame) {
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
SDL_Rect SurfacePresenter::convert(const Frame& frame, int left, int top, int right, int bottom) {
  const SDL_Rect written{offset_x_ + left * scale_, offset_y_ + top * scale_, (right - left + 1) * scale_,
                         (bottom - top + 1) * scale_};
  auto* out = static_cast<uint8_t*>(surface_->pixels) + static_cast<size_t>(written.y) * surface_->pitch +
              static_cast<size_t>(written.x) * bytes_per_pixel_;
  for (int y = top; y <= bottom; ++y) {
    const uint8_t* in = &frame.pixels[y * frame_width + left];
    write_scaled_row(in, right - left + 1, scale_, bytes_per_pixel_, colour_bytes_, out,
                     static_cast<size_t>(surface_->pitch));
    out += static_cast<size_t>(scale_) * surface_->pitch;
  }
  return written;
}
