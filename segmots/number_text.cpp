// The text segmots writes for a whole number.
#include "number_text.h"

#include <cstdint>

std::string number_text(float value) { return " " + std::to_string(static_cast<int64_t>(value)); }
