// The screen savers' one motion threshold: how far the pointer may move before a screen saver ends.
#pragma once

// The distance, in screen pixels, that the pointer may move from where a screen saver first saw it
// without ending it: a mouse on a shaken desk moves a pixel or two.
inline constexpr int saver_motion_pixels = 8;

// Whether a pointer moved by (dx, dy) screen pixels from where the screen saver first saw it has gone
// further than saver_motion_pixels, measured as a straight distance.
constexpr bool passes_saver_motion(long dx, long dy) {
  return dx * dx + dy * dy > static_cast<long>(saver_motion_pixels) * saver_motion_pixels;
}
