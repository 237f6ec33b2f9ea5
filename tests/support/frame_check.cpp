// The whole-frame comparison of the tests, with a short account of the pixels that differ.
#include "frame_check.h"

#include <string>

::testing::AssertionResult frame_matches(const Frame& frame, const PixelRule& expected) {
  int wrong = 0;
  std::string examples;
  for (int y = 0; y < frame_height; ++y) {
    for (int x = 0; x < frame_width; ++x) {
      const int want = expected(x, y);
      // The && raises wrong only for a differing pixel, and counting continues after the eighth:
      // 500 wrong pixels report 500 with eight examples.
      if (frame.at(x, y) != want && ++wrong <= 8) {
        examples += " (" + std::to_string(x) + "," + std::to_string(y) + ")=" + std::to_string(frame.at(x, y)) +
                    " not " + std::to_string(want);
      }
    }
  }
  if (wrong == 0) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << wrong << " pixels differ:" << examples;
}

::testing::AssertionResult frame_matches(const Frame& frame, const Frame& expected) {
  // Capturing expected by reference is enough, as the rule is called only before this call
  // returns.
  return frame_matches(frame, [&expected](int x, int y) { return expected.at(x, y); });
}
