// The one rule for numbers: which spellings are numbers, in decimal and in hex, and their values.
#include "numbers.h"

#include <gtest/gtest.h>

#include <optional>
#include <string_view>
#include <vector>

namespace {

// An empty optional means that the reader gives no value, either because the text is not such a
// number or because its value needs more than 64 bits.
struct NumberCase {
  std::string_view text;
  std::optional<uint64_t> decimal;
  std::optional<uint64_t> hex;
};

// Decimal takes bare digits without sign, blank or leading zero, though 0 alone is a number; hex
// needs 0x or 0X and at least one digit.
TEST(Numbers, EachSpellingIsANumberOrNot) {
  const std::vector<NumberCase> cases = {
      {"0", 0, std::nullopt}, {"7", 7, std::nullopt}, {"1280", 1280, std::nullopt},
      {"18446744073709551615", UINT64_MAX, std::nullopt},
      // Beyond 64 bits: still spelled as a number, but without a value.
      {"18446744073709551616", std::nullopt, std::nullopt},
      {"", std::nullopt, std::nullopt}, {"01", std::nullopt, std::nullopt}, {"00", std::nullopt, std::nullopt},
      {"+1", std::nullopt, std::nullopt}, {"-1", std::nullopt, std::nullopt}, {" 1", std::nullopt, std::nullopt},
      {"1 ", std::nullopt, std::nullopt}, {"1.0", std::nullopt, std::nullopt}, {"1e3", std::nullopt, std::nullopt},
      {"0x1a", std::nullopt, 26}, {"0X1A", std::nullopt, 26}, {"0x0", std::nullopt, 0},
      {"0xFFFFFFFFFFFFFFFF", std::nullopt, UINT64_MAX}, {"0x10000000000000000", std::nullopt, std::nullopt},
      {"0x", std::nullopt, std::nullopt}, {"0xg", std::nullopt, std::nullopt}, {"x10", std::nullopt, std::nullopt},
  };
  // Each text goes through both readers, so 1280 must also be refused as hex and 0x1a as decimal.
  for (const NumberCase& c : cases) {
    EXPECT_EQ(read_decimal(c.text), c.decimal) << c.text;
    EXPECT_EQ(read_hex(c.text), c.hex) << c.text;
  }
  // Spelling is judged apart from value: both texts stand for UINT64_MAX plus one.
  EXPECT_TRUE(spells_decimal("18446744073709551616"));
  EXPECT_TRUE(spells_hex("0x10000000000000000"));
  EXPECT_FALSE(spells_decimal("0x1"));
  EXPECT_FALSE(spells_hex("12"));
}

}  // namespace
