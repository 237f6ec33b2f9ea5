// The Wayland backend's toplevel: xdg-shell's configure sequence, answered with the view's new size.
#include "toplevel.h"

#include <wayland-client-protocol.h>
#include <xdg-decoration-unstable-v1-client.h>
#include <xdg-shell-client.h>

#include "connection.h"
#include "surface_view.h"

// Gives the view's surface its window role and turns the compositor's events into state that
// callers poll. The static callbacks get `this` as their data, so the object must stay where it
// was built. configure_toplevel only notes what is asked; configure_surface, which ends the
// sequence, acknowledges and applies it. The take_ methods hand over a flag and clear it, so each
// change is reported once.
Toplevel::Toplevel(WaylandConnection& connection, SurfaceView& view, const std::string& title,
                   const std::string& app_id, int width, int height, int min_width, int min_height,
                   wl_output* fullscreen_output)
    : view_(view), own_width_(width), own_height_(height) {
  xdg_surface_ = xdg_wm_base_get_xdg_surface(connection.wm_base(), view.surface());
  // libwayland keeps the pointer, not a copy, so the listener needs static storage.
  static constexpr xdg_surface_listener surface_listener{configure_surface};
  xdg_surface_add_listener(xdg_surface_, &surface_listener, this);
  toplevel_ = xdg_surface_get_toplevel(xdg_surface_);
  // The last two events are ignored but still need functions: libwayland aborts on an event whose
  // entry is null.
  static constexpr xdg_toplevel_listener toplevel_listener{
      configure_toplevel, close_toplevel, [](void*, xdg_toplevel*, int32_t, int32_t) {},
      [](void*, xdg_toplevel*, wl_array*) {}};
  xdg_toplevel_add_listener(toplevel_, &toplevel_listener, this);
  xdg_toplevel_set_title(toplevel_, title.c_str());
  xdg_toplevel_set_app_id(toplevel_, app_id.c_str());
  xdg_toplevel_set_min_size(toplevel_, min_width, min_height);
  if (connection.decorations() != nullptr) {
    decoration_ = zxdg_decoration_manager_v1_get_toplevel_decoration(connection.decorations(), toplevel_);
    zxdg_toplevel_decoration_v1_set_mode(decoration_, ZXDG_TOPLEVEL_DECORATION_V1_MODE_SERVER_SIDE);
  }
  if (fullscreen_output != nullptr) xdg_toplevel_set_fullscreen(toplevel_, fullscreen_output);
  // The compositor sends the first configure only after this bufferless commit; attaching pixels
  // before that is a protocol error.
  wl_surface_commit(view.surface());
}

Toplevel::~Toplevel() {
  // The protocol wants this order: decoration, then toplevel, then xdg_surface.
  if (decoration_ != nullptr) zxdg_toplevel_decoration_v1_destroy(decoration_);
  xdg_toplevel_destroy(toplevel_);
  xdg_surface_destroy(xdg_surface_);
}

// Only a request: fullscreen() changes once a configure confirms it.
void Toplevel::set_fullscreen(bool on, wl_output* output) {
  if (on) {
    xdg_toplevel_set_fullscreen(toplevel_, output);
  } else {
    xdg_toplevel_unset_fullscreen(toplevel_);
  }
}

bool Toplevel::take_resized() {
  const bool resized = resized_;
  resized_ = false;
  return resized;
}

bool Toplevel::take_configured() {
  const bool configured = configured_;
  configured_ = false;
  return configured;
}

void Toplevel::configure_toplevel(void* data, xdg_toplevel*, int32_t width, int32_t height, wl_array* states) {
  auto* self = static_cast<Toplevel*>(data);
  self->asked_width_ = width;
  self->asked_height_ = height;
  // Each configure lists all current states, so a missing one means off.
  self->asked_fullscreen_ = false;
  const auto* state = static_cast<const uint32_t*>(states->data);
  // The array's size is in bytes: 8 bytes hold two states.
  for (size_t i = 0; i < states->size / sizeof(uint32_t); ++i) {
    if (state[i] == XDG_TOPLEVEL_STATE_FULLSCREEN) self->asked_fullscreen_ = true;
  }
}

void Toplevel::close_toplevel(void* data, xdg_toplevel*) { static_cast<Toplevel*>(data)->close_requested_ = true; }

// The configure sequence is complete: the surface takes the size asked (or its own), and the next
// present commits pixels of that size.
void Toplevel::configure_surface(void* data, xdg_surface* surface, uint32_t serial) {
  auto* self = static_cast<Toplevel*>(data);
  xdg_surface_ack_configure(surface, serial);
  // Leaving full screen the compositor may leave the size to the program: its own window size again.
  const int width = self->asked_width_ > 0 ? self->asked_width_ : self->own_width_;
  const int height = self->asked_height_ > 0 ? self->asked_height_ : self->own_height_;
  self->configured_ = true;
  self->fullscreen_ = self->asked_fullscreen_;
  // set_size stands first so that || cannot skip it; an earlier unreported resize stays noted.
  self->resized_ = self->view_.set_size(width, height) || self->resized_;
}
