// The one rule for every number that a setting or the command line spells: ASCII decimal digits only,
// without spaces, sign or leading zero (so that " 1", "+1" and "01" are refused like "abc", and "016"
// is never read as octal 14), or, where a number may be hex, 0x or 0X and hex digits, leading zeros
// allowed there, as window tools print window numbers padded ("0x00400007").
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

// Whether `text` spells a decimal number under the rule, whatever its size.
bool spells_decimal(std::string_view text);

// Whether `text` spells a hex number under the rule (0x or 0X, then at least one hex digit).
bool spells_hex(std::string_view text);

// The number that `text` spells in decimal; nothing for any other text or for a number above 2^64 - 1.
std::optional<uint64_t> read_decimal(std::string_view text);

// The number that `text` spells in hex (with its 0x); nothing for any other text or above 2^64 - 1.
std::optional<uint64_t> read_hex(std::string_view text);
