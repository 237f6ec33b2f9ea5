// The text segmots writes for a whole number.
#include "number_text.h"

#include <cstdint>

// Appended to a string of one space rather than concatenated to a literal, which g++ 12 misreads
// at -O3 as an overlapping copy (-Wrestrict).
std::string number_text(float value) {
  std::string text(1, ' ');
  text += std::to_string(static_cast<int64_t>(value));
  return text;
}
