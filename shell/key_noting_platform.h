// A platform passed through that notes whether a keystroke was taken since the program last waited,
// which tells a program's end by one of its keys from its end by itself.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform.h"

// The given platform, passed through, noting keystrokes: a program that ends while a keystroke taken
// since its last wait is noted ended on a key, any other end is its own.
class KeyNotingPlatform : public Platform {
 public:
  explicit KeyNotingPlatform(Platform& platform) : platform_(platform) {}

  void open(std::string_view title) override { platform_.open(title); }
  bool is_open() const override { return platform_.is_open(); }
  TimeOfDay read_clock() override { return platform_.read_clock(); }
  std::optional<std::string> take_key() override;
  void wait_briefly(const Frame& frame) override;
  bool is_interactive() const override { return platform_.is_interactive(); }
  void wait_for_any_key(const Frame& frame) override { platform_.wait_for_any_key(frame); }
  void describe_picture(std::string_view words) override { platform_.describe_picture(words); }

  // Whether a keystroke was taken since the last wait (or since forget_keys).
  bool key_since_wait() const { return key_since_wait_; }
  // Forgets the keystroke noted, before a new run.
  void forget_keys() { key_since_wait_ = false; }

 private:
  Platform& platform_;
  bool key_since_wait_ = false;
};
