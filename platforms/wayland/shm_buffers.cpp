// The Wayland backend's shared-memory buffers: one anonymous file mapped once, two buffers in it.
#include "shm_buffers.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <unistd.h>
#include <wayland-client-protocol.h>

#include "failure.h"

namespace {

// The compositor no longer reads the buffer: it may be drawn into again.
void take_release(void* data, wl_buffer*) { static_cast<ShmBuffer*>(data)->busy = false; }
constexpr wl_buffer_listener buffer_listener{take_release};

constexpr int bytes_per_pixel = 4;
// Past this many boxes owed, the whole buffer is owed instead.
constexpr size_t most_boxes_owed = 64;

}  // namespace

ShmBuffers::~ShmBuffers() { drop(); }

void ShmBuffers::resize(wl_shm* shm, int width, int height) {
  drop();
  const int stride = width * bytes_per_pixel;
  const size_t one = static_cast<size_t>(stride) * static_cast<size_t>(height);
  const int file = memfd_create("ecrans-pixels", MFD_CLOEXEC | MFD_ALLOW_SEALING);
  if (file < 0) fail("Out of memory");
  if (ftruncate(file, static_cast<off_t>(one * buffers_.size())) != 0) {
    close(file);
    fail("Out of memory");
  }
  void* memory = mmap(nullptr, one * buffers_.size(), PROT_READ | PROT_WRITE, MAP_SHARED, file, 0);
  if (memory == MAP_FAILED) {
    close(file);
    fail("Out of memory");
  }
  // Only as large as it is now: the compositor maps it too and must never see it shrink.
  fcntl(file, F_ADD_SEALS, F_SEAL_SHRINK | F_SEAL_SEAL);
  memory_ = static_cast<uint8_t*>(memory);
  size_ = one * buffers_.size();
  width_ = width;
  height_ = height;
  wl_shm_pool* pool = wl_shm_create_pool(shm, file, static_cast<int32_t>(size_));
  close(file);  // the pool keeps the compositor's copy
  for (size_t i = 0; i < buffers_.size(); ++i) {
    ShmBuffer& slot = buffers_[i];
    slot.buffer = wl_shm_pool_create_buffer(pool, static_cast<int32_t>(one * i), width, height, stride,
                                            WL_SHM_FORMAT_XRGB8888);
    wl_buffer_add_listener(slot.buffer, &buffer_listener, &slot);
    slot.image = PixelImage{memory_ + one * i, width, height, stride, bytes_per_pixel};
    slot.busy = false;
    slot.stale = true;
  }
  wl_shm_pool_destroy(pool);  // the buffers keep the memory
}

ShmBuffer* ShmBuffers::free_buffer() {
  for (ShmBuffer& slot : buffers_) {
    if (slot.buffer != nullptr && !slot.busy) return &slot;
  }
  return nullptr;
}

void ShmBuffers::mark_stale() {
  for (ShmBuffer& slot : buffers_) slot.stale = true;
}

std::vector<Box> owe_commit_damage(std::vector<std::vector<Box>*> owed, size_t target, const std::vector<Box>& changed,
                                   int width, int height) {
  std::vector<Box> damage = std::move(*owed[target]);
  owed[target]->clear();
  damage.insert(damage.end(), changed.begin(), changed.end());
  const Box whole{0, 0, width, height};
  for (size_t i = 0; i < owed.size(); ++i) {
    std::vector<Box>& list = *owed[i];
    const bool owes_everything = list.size() == 1 && list[0].width == width && list[0].height == height;
    if (i == target || owes_everything) continue;
    list.insert(list.end(), damage.begin(), damage.end());
    if (list.size() > most_boxes_owed) list = {whole};
  }
  if (damage.size() > most_boxes_owed) damage = {whole};
  return damage;
}

std::vector<Box> ShmBuffers::note_commit(ShmBuffer& target, const std::vector<Box>& changed) {
  std::vector<std::vector<Box>*> owed;
  size_t index = 0;
  for (ShmBuffer& slot : buffers_) {
    if (&slot == &target) index = owed.size();
    owed.push_back(&slot.owed);
  }
  return owe_commit_damage(owed, index, changed, width_, height_);
}

void ShmBuffers::drop() {
  for (ShmBuffer& slot : buffers_) {
    if (slot.buffer != nullptr) wl_buffer_destroy(slot.buffer);
    slot = ShmBuffer{};
  }
  if (memory_ != nullptr) munmap(memory_, size_);
  memory_ = nullptr;
  size_ = 0;
}
