// Replaces every form of the global operator new and delete with posix_memalign and free, keeping
// each block's requested size just in front of it, so the count of live bytes is exact whatever the
// allocator rounds to, for the aligned and the sized forms too.
#include "heap_counter.h"

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <cstring>
#include <new>

namespace {

// Both counters are constant-initialised, so allocations made by static initialisers before main
// are already counted.
std::atomic<int64_t> live_bytes{0};
std::atomic<int64_t> peak_bytes{0};

// The room in front of a block: one alignment step, which holds the size and keeps the block aligned.
std::size_t header_size(std::size_t alignment) {
  // The lower bound also satisfies posix_memalign, which takes only powers of two that are
  // multiples of a pointer's size: with a default of 16, an alignment of 4 becomes 16 while 64
  // stays 64.
  return std::max<std::size_t>(alignment, __STDCPP_DEFAULT_NEW_ALIGNMENT__);
}

// For size 100 at alignment 64 this requests 164 bytes, puts the block 64 bytes in and stores the
// 100 directly before it. A size of zero still requests the header, so the result is never null.
void* allocate(std::size_t size, std::size_t alignment = __STDCPP_DEFAULT_NEW_ALIGNMENT__) {
  const std::size_t header = header_size(alignment);
  void* raw = nullptr;
  // Comparing against SIZE_MAX - header keeps header + size from wrapping to a small request.
  // Either failure throws before the counters change.
  if (size > SIZE_MAX - header || posix_memalign(&raw, header, header + size) != 0) throw std::bad_alloc();
  char* const block = static_cast<char*>(raw) + header;
  std::memcpy(block - sizeof size, &size, sizeof size);
  // fetch_add returns the count before the addition, so size is added again to get the total this
  // call produced.
  const int64_t now = live_bytes.fetch_add(static_cast<int64_t>(size)) + static_cast<int64_t>(size);
  int64_t peak = peak_bytes.load();
  // A failed exchange reloads peak, so the loop stops as soon as another thread has recorded a
  // peak at least as high as now.
  while (now > peak && !peak_bytes.compare_exchange_weak(peak, now)) {
  }
  return block;
}

// The alignment must be the one the block was allocated with, since it gives the distance back to
// the address free expects: 64 bytes for an alignment of 64, not the default step.
void release(void* pointer, std::size_t alignment = __STDCPP_DEFAULT_NEW_ALIGNMENT__) noexcept {
  if (pointer == nullptr) return;
  char* const block = static_cast<char*>(pointer);
  std::size_t size = 0;
  std::memcpy(&size, block - sizeof size, sizeof size);
  live_bytes.fetch_sub(static_cast<int64_t>(size));
  std::free(block - header_size(alignment));
}

// Turns the throwing allocation into the null result that the nothrow forms of new promise; being
// noexcept, it lets no exception out.
template <typename Allocation>
void* or_null(Allocation allocation) noexcept {
  try {
    return allocation();
  } catch (const std::bad_alloc&) {
    return nullptr;
  }
}

}  // namespace

int64_t live_heap_bytes() { return live_bytes.load(); }
int64_t peak_heap_bytes() { return peak_bytes.load(); }
void reset_peak_heap_bytes() { peak_bytes.store(live_bytes.load()); }

using std::align_val_t;
using std::nothrow_t;
using std::size_t;

void* operator new(size_t size) { return allocate(size); }
void* operator new[](size_t size) { return allocate(size); }
void* operator new(size_t size, align_val_t align) { return allocate(size, static_cast<size_t>(align)); }
void* operator new[](size_t size, align_val_t align) { return allocate(size, static_cast<size_t>(align)); }
void* operator new(size_t size, const nothrow_t&) noexcept {
  return or_null([=] { return allocate(size); });
}
void* operator new[](size_t size, const nothrow_t&) noexcept {
  return or_null([=] { return allocate(size); });
}
void* operator new(size_t size, align_val_t align, const nothrow_t&) noexcept {
  return or_null([=] { return allocate(size, static_cast<size_t>(align)); });
}
void* operator new[](size_t size, align_val_t align, const nothrow_t&) noexcept {
  return or_null([=] { return allocate(size, static_cast<size_t>(align)); });
}

void operator delete(void* block) noexcept { release(block); }
void operator delete[](void* block) noexcept { release(block); }
// The size passed by the sized forms is ignored, because release reads the requested size from the
// header.
void operator delete(void* block, size_t) noexcept { release(block); }
void operator delete[](void* block, size_t) noexcept { release(block); }
void operator delete(void* block, const nothrow_t&) noexcept { release(block); }
void operator delete[](void* block, const nothrow_t&) noexcept { release(block); }
void operator delete(void* block, align_val_t align) noexcept { release(block, static_cast<size_t>(align)); }
void operator delete[](void* block, align_val_t align) noexcept { release(block, static_cast<size_t>(align)); }
void operator delete(void* block, size_t, align_val_t align) noexcept { release(block, static_cast<size_t>(align)); }
void operator delete[](void* block, size_t, align_val_t align) noexcept {
  release(block, static_cast<size_t>(align));
}
void operator delete(void* block, align_val_t align, const nothrow_t&) noexcept {
  release(block, static_cast<size_t>(align));
}
void operator delete[](void* block, align_val_t align, const nothrow_t&) noexcept {
  release(block, static_cast<size_t>(align));
}
