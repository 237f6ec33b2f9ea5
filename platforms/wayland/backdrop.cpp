// The Wayland backend's backdrop: one black pixel in shared memory, stretched by a viewport.
#include "backdrop.h"

#include <sys/mman.h>
#include <unistd.h>
#include <wayland-client-protocol.h>
#include <viewporter-client.h>

#include "connection.h"
#include "failure.h"

// Ask this before constructing a Backdrop: both globals are optional, and the constructor uses the
// viewporter without checking it for null.
bool Backdrop::offered(const WaylandConnection& connection) {
  return connection.subcompositor() != nullptr && connection.viewporter() != nullptr;
}

Backdrop::Backdrop(WaylandConnection& connection, wl_surface* surface) : surface_(surface) {
  constexpr int pixel_bytes = 4;  // XRGB8888, black: all zero, as a new file's bytes are
  const int file = memfd_create("ecrans-backdrop", MFD_CLOEXEC);
  if (file < 0 || ftruncate(file, pixel_bytes) != 0) {
    if (file >= 0) close(file);
    fail("Out of memory");
  }
  wl_shm_pool* pool = wl_shm_create_pool(connection.shm(), file, pixel_bytes);
  // The request holds its own duplicate of the descriptor, so this one can be closed at once.
  close(file);
  pixel_ = wl_shm_pool_create_buffer(pool, 0, 1, 1, pixel_bytes, WL_SHM_FORMAT_XRGB8888);
  // The buffer keeps the pool's memory alive, so the pool is not needed after it.
  wl_shm_pool_destroy(pool);
  viewport_ = wp_viewporter_get_viewport(connection.viewporter(), surface);
}

// The surface is not destroyed here; it belongs to the caller.
Backdrop::~Backdrop() {
  wp_viewport_destroy(viewport_);
  wl_buffer_destroy(pixel_);
}

// Both sizes must be positive, or the viewport request is a protocol error that ends the
// connection. Nothing is committed here, so the caller's commit applies size, buffer and damage
// together.
void Backdrop::cover(int width, int height) {
  wp_viewport_set_destination(viewport_, width, height);
  wl_surface_attach(surface_, pixel_, 0, 0);
  wl_surface_damage(surface_, 0, 0, width, height);
}
