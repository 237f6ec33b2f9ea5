// TEMPORARY until the common one lands: the screen saver's motion threshold.
#pragma once

// How far, in pixels, the pointer of a screen saver may move before that counts as input: a mouse on
// a shaken desk moves a pixel or two.
inline constexpr int saver_motion_pixels = 8;

// Whether a motion of (dx, dy) goes further than the threshold, as a distance.
inline bool moved_past_threshold(int dx, int dy) {
  return static_cast<long long>(dx) * dx + static_cast<long long>(dy) * dy >
         static_cast<long long>(saver_motion_pixels) * saver_motion_pixels;
}
