// The Wayland backend's platform: opening, waiting for events at the clock's pace, and presenting.
#include "wayland_platform.h"

#include <chrono>

#include "common/real_clock.h"

namespace {

// How long a key still held from before the failure screen is ignored.
constexpr std::chrono::milliseconds key_pause{300};

}  // namespace

void WaylandPlatform::open(std::string_view title) {
  if (connection_ != nullptr) return;
  auto connection = std::make_unique<WaylandConnection>();
  connection_ = std::move(connection);
  make_surfaces(title);
  connection_->dispatch_pending();
  lag_log_.open();
}

TimeOfDay WaylandPlatform::read_clock() { return read_local_clock(); }

std::optional<std::string> WaylandPlatform::take_key() {
  if (connection_ == nullptr || seat().keys.empty()) return std::nullopt;
  std::string key = std::move(seat().keys.front());
  seat().keys.pop_front();
  return key;
}

void WaylandPlatform::wait_briefly(const Frame& frame) {
  present(frame);
  // Events that change nothing the program sees (the compositor giving a buffer back) do not end the
  // wait: the program would only find the time string unchanged and wait again.
  const int64_t started = last_half_second(realtime_microseconds());
  for (;;) {
    connection_->wait_events(milliseconds_to_half_second(realtime_microseconds()));
    if (should_end()) close();
    if (!seat().keys.empty() || needs_present() || last_half_second(realtime_microseconds()) != started) break;
  }
  present_where_needed(frame);
}

void WaylandPlatform::wait_for_any_key(const Frame& frame) {
  present(frame);
  const auto pause_end = std::chrono::steady_clock::now() + key_pause;
  for (auto now = std::chrono::steady_clock::now(); now < pause_end; now = std::chrono::steady_clock::now()) {
    connection_->wait_events(static_cast<int>(
        std::chrono::ceil<std::chrono::milliseconds>(pause_end - now).count()));
    if (closed_by_compositor()) return;
    present_where_needed(frame);
  }
  seat().keys.clear();
  while (seat().keys.empty()) {
    connection_->wait_events(-1);
    if (closed_by_compositor()) return;
    present_where_needed(frame);
  }
  seat().keys.clear();
}

void WaylandPlatform::present(const Frame& frame) {
  lag_log_.start_present();
  bool changed = false;
  for (SurfaceView* view : views()) changed = view->present(frame) || changed;
  if (!changed) return;
  connection_->dispatch_pending();  // sends the commits
  lag_log_.note_changed_pixels();
}

void WaylandPlatform::close() {
  closed_ = true;
  throw WindowClosed{};
}

// After events: Alt+Enter handled; whether the window was closed or input ended a screen saver.
bool WaylandPlatform::should_end() {
  if (seat().alt_enter) {
    seat().alt_enter = false;
    if (!ends_on_input_) toggle_fullscreen();
  }
  return closed_by_compositor() || (ends_on_input_ && seat().input_came);
}

// Whether a surface waits for pixels (a new size, a buffer given back while it waited for one).
bool WaylandPlatform::needs_present() {
  for (SurfaceView* view : views()) {
    if (view->needs_present()) return true;
  }
  return false;
}

void WaylandPlatform::present_where_needed(const Frame& frame) {
  if (needs_present()) present(frame);
}
