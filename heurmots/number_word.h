// French number words, feminine and capitalised, for the whole numbers 0 to 59.
#pragma once

#include <string>

// The word for value when it is exactly one of 0..59, else the empty string.
std::string number_word(float value);
