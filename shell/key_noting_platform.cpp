// Noting the keystrokes a program takes between its waits.
#include "key_noting_platform.h"

std::optional<std::string> KeyNotingPlatform::take_key() {
  std::optional<std::string> key = platform_.take_key();
  if (key) key_since_wait_ = true;
  return key;
}

void KeyNotingPlatform::wait_briefly(const Frame& frame) {
  key_since_wait_ = false;
  platform_.wait_briefly(frame);
}
