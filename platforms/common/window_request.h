// What a desktop window opens as: its scale and whether full screen, from the command line's choice or the settings.
#pragma once

#include "window_platform.h"

// The scale (0: the largest that fits) and full screen a window opens with: --scale, else ECRANS_SCALE,
// checked against a display of display_width x display_height pixels; --fullscreen or --window, else
// ECRANS_FULLSCREEN. Failure with the refusal's one line for a refused value.
struct WindowRequest {
  int scale = 0;
  bool fullscreen = false;
};
WindowRequest read_window_request(const WindowChoice& choice, int display_width, int display_height);
