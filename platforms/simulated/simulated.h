// A platform whose clock moves only while the program waits, with scripted keys and an in-memory frame.
#pragma once

#include <cstdint>
#include <deque>
#include <string>
#include <vector>

#include "clock.h"
#include "platform.h"
#include "simulated_platform.h"

// Each poll of wait_briefly moves the clock on by one hundredth; the run ends at `until`
// (a time of day at or before the start means the next day).
class SimulatedPlatform : public Platform {
 public:
  SimulatedPlatform(TimeOfDay start, TimeOfDay until, std::vector<ScriptedKey> keys);

  void open(std::string_view) override { opened_ = true; }
  bool is_open() const override { return opened_; }
  TimeOfDay read_clock() override { return from_hundredths(now_); }
  std::optional<std::string> take_key() override;
  void wait_briefly(const Frame& frame) override;
  void wait_for_any_key(const Frame&) override {}

  // Hundredths elapsed since the start of the start day; the clock reads this modulo one day.
  int64_t now() const { return now_; }
  // How many times the program has waited.
  int64_t waits() const { return waits_; }

 private:
  struct Pending {
    int64_t at;
    std::string key;
  };
  void release_due_keys();

  int64_t now_;
  int64_t until_;
  int64_t waits_ = 0;
  bool opened_ = false;
  std::vector<Pending> scripted_;  // in order of arrival
  size_t next_scripted_ = 0;
  std::deque<std::string> queue_;
};
