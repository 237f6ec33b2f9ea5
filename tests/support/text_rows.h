// Checking a row of text cells on the frame against the text it should show.
#pragma once

#include <gtest/gtest.h>

#include <string_view>

#include "frame.h"

// Whether text row `row` (from 1) shows `text` followed by blanks to the last column: every cell
// exactly its 8x16 code page 437 glyph, white on black; a text longer than the row is a failure.
::testing::AssertionResult text_row_shows(const Frame& frame, int row, std::string_view text);
