// The Wayland backend's pixels: two buffers of shared memory per surface, drawn into in turn.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "frame.h"
#include "common/saver_pixels.h"

struct wl_buffer;
struct wl_shm;

// One buffer the compositor reads: its pixels (XRGB8888, 4 bytes each, lowest byte first) and the
// frame it holds as last drawn.
struct ShmBuffer {
  wl_buffer* buffer = nullptr;
  PixelImage image{};
  Frame shown;            // the frame pixels drawn into it
  bool busy = false;      // attached and not yet released by the compositor
  bool stale = true;      // its pixels must all be drawn again (new, or the picture moved)
  // What other buffers' commits changed on the screen since this one was last committed: the damage
  // its own next commit owes beside its own changes, as its pixels are older than the screen's.
  std::vector<Box> owed;
};

// The damage of committing one of several buffers of width x height pixels whose pixels changed in
// `changed`: those boxes and what it owes (owed[target]); afterwards it owes nothing and every other
// buffer owes that damage too, as their pixels are now older than the screen's. Past 64 boxes owed,
// the whole buffer is owed instead. Never fails.
std::vector<Box> owe_commit_damage(std::vector<std::vector<Box>*> owed, size_t target, const std::vector<Box>& changed,
                                   int width, int height);

// Two buffers of one size in one shared-memory pool: one the compositor shows, one to draw into.
class ShmBuffers {
 public:
  ShmBuffers() = default;
  ~ShmBuffers();
  ShmBuffers(const ShmBuffers&) = delete;
  ShmBuffers& operator=(const ShmBuffers&) = delete;

  // Drops the buffers and makes two of width x height pixels (each at least 1). Failure "Out of
  // memory" when the shared memory cannot be had.
  void resize(wl_shm* shm, int width, int height);
  // A buffer the compositor does not hold, or null while it holds both.
  ShmBuffer* free_buffer();
  // Both buffers must be drawn again in full (the picture moved).
  void mark_stale();
  // The damage of committing `target` with its pixels changed in `changed` (owe_commit_damage).
  std::vector<Box> note_commit(ShmBuffer& target, const std::vector<Box>& changed);
  int width() const { return width_; }
  int height() const { return height_; }

 private:
  void drop();

  std::array<ShmBuffer, 2> buffers_{};
  uint8_t* memory_ = nullptr;
  size_t size_ = 0;
  int width_ = 0, height_ = 0;
};
