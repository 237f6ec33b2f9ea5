// French number words, feminine and capitalised, for the whole numbers 0 to 59, and the texts of the clock.
#pragma once

#include <string>
#include <vector>

// The word for value when it is exactly one of 0..59, else the empty string.
std::string number_word(float value);

// A copy with the letters A to Z made small; every other byte unchanged.
std::string lower_case(std::string text);

// Every text heurmots writes: the units, the capitalised hour words 0 to 12, and the small minute and
// second words 0 to 59.
std::vector<std::string> clock_texts();
