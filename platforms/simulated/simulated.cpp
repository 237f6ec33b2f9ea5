// The simulated platform: a clock that moves one hundredth per wait, scripted keys, the frame in memory.
#include "simulated.h"

#include <algorithm>

SimulatedPlatform::SimulatedPlatform(TimeOfDay start, TimeOfDay until, std::vector<ScriptedKey> keys)
    : now_(to_hundredths(start)), until_(to_hundredths(until)) {
  if (until_ <= now_) until_ += hundredths_per_day;
  // Each key arrives at the first moment at or after the start that shows its time of day.
  for (auto& key : keys) {
    int64_t at = to_hundredths(key.at);
    if (at < now_) at += hundredths_per_day;
    scripted_.push_back({at, std::move(key.key)});
  }
  std::stable_sort(scripted_.begin(), scripted_.end(),
                   [](const Pending& a, const Pending& b) { return a.at < b.at; });
}

void SimulatedPlatform::release_due_keys() {
  while (next_scripted_ < scripted_.size() && scripted_[next_scripted_].at <= now_) {
    queue_.push_back(scripted_[next_scripted_++].key);
  }
}

std::optional<std::string> SimulatedPlatform::take_key() {
  release_due_keys();
  if (queue_.empty()) return std::nullopt;
  std::string key = std::move(queue_.front());
  queue_.pop_front();
  return key;
}

void SimulatedPlatform::wait_briefly(const Frame&) {
  ++waits_;
  if (now_ + 1 >= until_) {
    now_ = until_;
    throw SimulationTimeUp{};
  }
  ++now_;
}

std::unique_ptr<Platform> make_simulated_platform(TimeOfDay start, TimeOfDay until, std::vector<ScriptedKey> keys) {
  return std::make_unique<SimulatedPlatform>(start, until, std::move(keys));
}
