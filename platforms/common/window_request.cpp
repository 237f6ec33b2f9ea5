// Reading a desktop window's scale and full screen: the command line's choice wins over the settings.
#include "window_request.h"

#include <cstdlib>
#include <string>

#include "failure.h"
#include "window_settings.h"

// Settles the scale first, then full screen, each from the command line's choice or, without one,
// from the environment, and fails on the first refused value.
WindowRequest read_window_request(const WindowChoice& choice, int display_width, int display_height) {
  // A chosen scale goes back to text, 2 to "2", so that it passes the same check against the
  // display as ECRANS_SCALE.
  const std::string scale_text = choice.scale ? std::to_string(*choice.scale) : "";
  const Parsed<int> scale =
      choice.scale ? read_scale_setting(scale_text.c_str(), display_width, display_height, "--scale")
                   : read_scale_setting(std::getenv("ECRANS_SCALE"), display_width, display_height);
  if (!scale.refusal.empty()) fail(scale.refusal.c_str());
  const Parsed<bool> fullscreen = choice.fullscreen ? Parsed<bool>{*choice.fullscreen, {}}
                                                    : read_fullscreen_setting(std::getenv("ECRANS_FULLSCREEN"));
  if (!fullscreen.refusal.empty()) fail(fullscreen.refusal.c_str());
  return {scale.value, fullscreen.value};
}
