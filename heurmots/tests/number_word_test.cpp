// number_word: the sixty feminine French words and the empty string for everything else.
#include "number_word.h"

#include <gtest/gtest.h>

#include <array>

namespace {

// Row = units digit, column = tens, as the words are laid out by tens.
constexpr std::array<std::array<const char*, 6>, 10> table = {{
    {"Zero", "Dix", "Vingt", "Trente", "Quarante", "Cinquante"},
    {"Une", "Onze", "Vingt et une", "Trente et une", "Quarante et une", "Cinquante et une"},
    {"Deux", "Douze", "Vingt deux", "Trente deux", "Quarante deux", "Cinquante deux"},
    {"Trois", "Treize", "Vingt trois", "Trente trois", "Quarante trois", "Cinquante trois"},
    {"Quatre", "Quatorze", "Vingt quatre", "Trente quatre", "Quarante quatre", "Cinquante quatre"},
    {"Cinq", "Quinze", "Vingt cinq", "Trente cinq", "Quarante cinq", "Cinquante cinq"},
    {"Six", "Seize", "Vingt six", "Trente six", "Quarante six", "Cinquante six"},
    {"Sept", "Dix-sept", "Vingt sept", "Trente sept", "Quarante sept", "Cinquante sept"},
    {"Huit", "Dix-huit", "Vingt huit", "Trente huit", "Quarante huit", "Cinquante huit"},
    {"Neuf", "Dix-neuf", "Vingt neuf", "Trente neuf", "Quarante neuf", "Cinquante neuf"},
}};

// Compares each of the sixty table cells once, with the units digit picking the row: 21 has tens 2
// and units 1, so it is checked against table[1][2], "Vingt et une".
TEST(NumberWord, EveryWholeNumberFromZeroToFiftyNineHasItsWord) {
  for (int tens = 0; tens < 6; ++tens) {
    for (int units = 0; units < 10; ++units) {
      const int value = tens * 10 + units;
      // Whole numbers this small are exact as floats, so the cast changes no value.
      EXPECT_EQ(number_word(static_cast<float>(value)), table[units][tens]) << value;
    }
  }
}

TEST(NumberWord, AnythingElseGivesTheEmptyString) {
  // 60 and -1 are the whole numbers just outside the range. The fractions catch truncation: 59.5
  // cut to 59 or -0.5 cut to 0 would wrongly give a word.
  for (const float value : {60.0f, -1.0f, 2.5f, 7.5f, 59.5f, -0.5f, 1000.0f}) {
    EXPECT_EQ(number_word(value), "") << value;
  }
}

TEST(NumberWord, AWholeNumberGivenAsARealIsItsWord) {
  EXPECT_EQ(number_word(7.0f), "Sept");
  // Negative zero compares equal to zero, so its sign bit must not make it count as below the
  // range.
  EXPECT_EQ(number_word(-0.0f), "Zero");
}

}  // namespace
