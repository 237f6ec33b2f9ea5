// Comparing a whole frame with the picture a test expects, pixel by pixel.
#pragma once

#include <gtest/gtest.h>

#include <functional>

#include "frame.h"

// The colour index a test expects at pixel (x, y).
using PixelRule = std::function<int(int x, int y)>;

// Every pixel of the frame against the colour the rule gives it: success, or how many pixels differ
// and where the first few do.
::testing::AssertionResult frame_matches(const Frame& frame, const PixelRule& expected);
// Every pixel of the frame against the same pixel of the expected frame.
::testing::AssertionResult frame_matches(const Frame& frame, const Frame& expected);
