// The 24-bit linear congruential generator and its seeding from a double's bytes.
#include "random.h"

#include <cstring>

void seed_random(Random& random, double value) {
  uint8_t bytes[8];
  std::memcpy(bytes, &value, sizeof bytes);  // little-endian on every platform this builds for
  const uint32_t w2 = bytes[4] | (bytes[5] << 8);
  const uint32_t w3 = bytes[6] | (bytes[7] << 8);
  random.state = (random.state & 0xFFu) | (((w2 ^ w3) & 0xFFFFu) << 8);
}

float next_random(Random& random) {
  random.state = (random.state * 16598013u + 12820163u) & 0xFFFFFFu;
  return static_cast<float>(random.state) / 16777216.0f;
}
