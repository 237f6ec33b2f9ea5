// The Wayland backend's backdrop: a surface shown black at any size from one pixel, under the picture.
#pragma once

struct wl_buffer;
struct wl_surface;
struct wp_viewport;
class WaylandConnection;

class Backdrop {
 public:
  // Whether the compositor offers what a backdrop needs (subsurfaces and viewports).
  static bool offered(const WaylandConnection& connection);
  // The surface shows one black pixel stretched over it. Failure "Out of memory" when the pixel's
  // shared memory cannot be had.
  Backdrop(WaylandConnection& connection, wl_surface* surface);
  ~Backdrop();
  Backdrop(const Backdrop&) = delete;
  Backdrop& operator=(const Backdrop&) = delete;

  // The surface is black over width x height surface pixels from its next commit.
  void cover(int width, int height);

 private:
  wl_surface* surface_;
  wl_buffer* pixel_ = nullptr;
  wp_viewport* viewport_ = nullptr;
};
