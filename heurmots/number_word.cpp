// The table of French number words from 0 to 59, looked up by exact comparison, and the clock's texts.
#include "number_word.h"

#include <array>

namespace {

// Feminine forms, one literal per number, so that they agree with heure, minute and seconde.
constexpr std::array<const char*, 60> words = {
    "Zero",          "Une",              "Deux",             "Trois",            "Quatre",
    "Cinq",          "Six",              "Sept",             "Huit",             "Neuf",
    "Dix",           "Onze",             "Douze",            "Treize",           "Quatorze",
    "Quinze",        "Seize",            "Dix-sept",         "Dix-huit",         "Dix-neuf",
    "Vingt",         "Vingt et une",     "Vingt deux",       "Vingt trois",      "Vingt quatre",
    "Vingt cinq",    "Vingt six",        "Vingt sept",       "Vingt huit",       "Vingt neuf",
    "Trente",        "Trente et une",    "Trente deux",      "Trente trois",     "Trente quatre",
    "Trente cinq",   "Trente six",       "Trente sept",      "Trente huit",      "Trente neuf",
    "Quarante",      "Quarante et une",  "Quarante deux",    "Quarante trois",   "Quarante quatre",
    "Quarante cinq", "Quarante six",     "Quarante sept",    "Quarante huit",    "Quarante neuf",
    "Cinquante",     "Cinquante et une", "Cinquante deux",   "Cinquante trois",  "Cinquante quatre",
    "Cinquante cinq", "Cinquante six",   "Cinquante sept",   "Cinquante huit",   "Cinquante neuf",
};

}  // namespace

// A linear search in which the table index is the number, so 17 gives "Dix-sept". A fraction such
// as 7.5, a negative value, 60 or more and NaN equal no index and fall through to the empty
// string.
std::string number_word(float value) {
  for (size_t number = 0; number < words.size(); ++number) {
    // Exact equality is enough because a 32-bit real holds whole numbers this small without
    // rounding.
    if (value == static_cast<float>(number)) return words[number];
  }
  return {};
}

std::string lower_case(std::string text) {
  for (char& character : text) {
    // Compares byte values without consulting the locale, which is enough for the table because
    // its words are plain ASCII.
    if (character >= 'A' && character <= 'Z') character = static_cast<char>(character - 'A' + 'a');
  }
  return text;
}

std::vector<std::string> clock_texts() {
  std::vector<std::string> texts = {"heure", "heures", "minute", "minutes", "seconde", "secondes"};
  for (int value = 0; value <= 59; ++value) {
    // Capitalised words stop at 12 because run_heurmots takes 12 off any greater hour. With 6
    // units, 13 hour words and 60 small words the list holds 79 texts.
    if (value <= 12) texts.push_back(number_word(static_cast<float>(value)));
    texts.push_back(lower_case(number_word(static_cast<float>(value))));
  }
  return texts;
}
