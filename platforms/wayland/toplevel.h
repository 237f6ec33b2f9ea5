// The Wayland backend's toplevel: an xdg-shell window role for a view, with its title, app id,
// decorations, full screen and the sizes the compositor asks for.
#pragma once

#include <cstdint>
#include <string>

struct wl_output;
struct xdg_surface;
struct xdg_toplevel;
struct zxdg_toplevel_decoration_v1;
class SurfaceView;
class WaylandConnection;

class Toplevel {
 public:
  // Gives the view's surface the toplevel role, titled and named for the desktop's window list, its
  // decorations drawn by the compositor where it offers that, at least min_width x min_height surface
  // pixels, and `width` x `height` when the compositor leaves the size to the program; full screen on
  // `fullscreen_output` when one is given. Sends the first commit, without pixels.
  Toplevel(WaylandConnection& connection, SurfaceView& view, const std::string& title, const std::string& app_id,
           int width, int height, int min_width, int min_height, wl_output* fullscreen_output);
  ~Toplevel();
  Toplevel(const Toplevel&) = delete;
  Toplevel& operator=(const Toplevel&) = delete;

  // Asks for full screen on the output (null: the compositor's choice), or for the window back.
  void set_fullscreen(bool on, wl_output* output);
  // Whether the compositor last said the window is full screen.
  bool fullscreen() const { return fullscreen_; }
  // Whether the compositor asked the window to close.
  bool close_requested() const { return close_requested_; }
  // Whether a configure came since this was last asked (full screen may have changed); clears it.
  bool take_configured();
  // Whether a configure gave the surface a new size since this was last asked (it resized under the
  // pointer); clears it.
  bool take_resized();

 private:
  static void configure_toplevel(void* data, xdg_toplevel* toplevel, int32_t width, int32_t height,
                                 struct wl_array* states);
  static void close_toplevel(void* data, xdg_toplevel* toplevel);
  static void configure_surface(void* data, xdg_surface* surface, uint32_t serial);

  SurfaceView& view_;
  xdg_surface* xdg_surface_ = nullptr;
  xdg_toplevel* toplevel_ = nullptr;
  zxdg_toplevel_decoration_v1* decoration_ = nullptr;
  int own_width_, own_height_;          // the size when the compositor leaves it to the program
  int asked_width_ = 0, asked_height_ = 0;  // the last configure's size (0: the program's choice)
  bool asked_fullscreen_ = false;
  bool fullscreen_ = false;
  bool close_requested_ = false;
  bool configured_ = false;
  bool resized_ = false;
};
