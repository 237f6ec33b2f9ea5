// Reading the window's settings, which the shell's command line and the window platforms share: the
// scale, full screen, and a screen saver's window number. Pure: the texts are given, nothing is read
// from the environment here. Numbers follow the one rule of numbers.h (a window number may also be
// hex); a setting that is unset or empty counts as not given.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// A value read from a setting or the command line, or, when `refusal` is not empty, the one line that
// says why the text was refused (and `value` is its default).
template <typename T>
struct Parsed {
  T value{};
  std::string refusal;
};

// The largest integer scale at which the 640 x 480 frame fits an area, at least 1.
int fitting_scale(int width, int height);

// ECRANS_SCALE's text (nullptr when unset), or that of the option `name`, for a display of width x
// height pixels: 0 when not given, else a whole number from 1 to the largest scale whose window the
// display holds. Refused otherwise, naming the setting and the range, and for too large a number
// that the window would not fit.
Parsed<int> read_scale_setting(const char* text, int display_width, int display_height,
                               std::string_view name = "ECRANS_SCALE");

// The window's scale as read_scale_setting reads it: the command line's `chosen` scale, refused as
// --scale, else ECRANS_SCALE's text `setting`.
Parsed<int> read_window_scale(std::optional<int> chosen, const char* setting, int display_width, int display_height);

// ECRANS_FULLSCREEN's text (nullptr when unset): true for 1, true, yes or on, false for 0, false, no,
// off or not given, in any case and exactly so (no spaces). Refused otherwise.
Parsed<bool> read_fullscreen_setting(const char* text);

// Full screen: the command line's `chosen` choice, else ECRANS_FULLSCREEN's text `setting` as
// read_fullscreen_setting reads it.
Parsed<bool> read_window_fullscreen(std::optional<bool> chosen, const char* setting);

// The window system a desktop window opens on.
enum class WindowSystem { x11, wayland };

// ECRANS_WINDOW_SYSTEM's text (nullptr when unset): x11 or wayland, in any case, forces that system;
// unset or empty, Wayland when a compositor is named (WAYLAND_DISPLAY) or handed (WAYLAND_SOCKET), each
// counted only when not empty, else X11. Refused for any other text.
Parsed<WindowSystem> read_window_system_setting(const char* forced, const char* wayland_display,
                                                const char* wayland_socket);

// A screen saver's window number: from 1 to 2^32 - 1 (0xFFFFFFFF), in decimal or hex. Refused when the
// text is not a number under the rule of numbers.h (a decimal with a leading zero has a line of its own) or
// the number is out of that range.
Parsed<unsigned long> read_window_number(std::string_view text);
