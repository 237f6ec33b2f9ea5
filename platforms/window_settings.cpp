// The window's settings and the screen saver's window number, read under the one rule for numbers.
#include "window_settings.h"

#include <algorithm>
#include <cctype>

#include "frame.h"
#include "numbers.h"

namespace {

constexpr uint64_t largest_window_number = 0xFFFFFFFF;

}  // namespace

// Integer division rounds down, so the tighter side decides: 1920 x 1080 gives min(3, 2) = 2. An
// area smaller than the frame would give 0, which is raised to 1, so the range built from this is
// never empty.
int fitting_scale(int width, int height) { return std::max(1, std::min(width / frame_width, height / frame_height)); }

Parsed<int> read_scale_setting(const char* text, int display_width, int display_height, std::string_view name) {
  if (text == nullptr || *text == '\0') return {};
  const int largest = fitting_scale(display_width, display_height);
  const std::string range = std::string(name) + " must be a whole number from 1 to " + std::to_string(largest);
  // A plain 0 is refused here because a returned value of 0 with no refusal already means "not
  // given".
  if (!spells_decimal(text) || std::string_view(text) == "0") return {0, range};
  const std::optional<uint64_t> scale = read_decimal(text);  // nothing: beyond 64 bits, too large too
  // The comparison is made in 64 bits, before the cast to int below, so a huge number cannot wrap
  // into the accepted range.
  if (!scale || *scale > static_cast<uint64_t>(largest)) {
    return {0, range + ": a larger window does not fit the display of " + std::to_string(display_width) + " x " +
                   std::to_string(display_height) + " pixels"};
  }
  return {static_cast<int>(*scale), {}};
}

Parsed<int> read_window_scale(std::optional<int> chosen, const char* setting, int display_width, int display_height) {
  if (!chosen) return read_scale_setting(setting, display_width, display_height);
  // The number is turned back into text so that it meets the same checks as the setting. A chosen
  // 0 becomes "0" and is refused rather than taken as not given.
  return read_scale_setting(std::to_string(*chosen).c_str(), display_width, display_height, "--scale");
}

Parsed<bool> read_window_fullscreen(std::optional<bool> chosen, const char* setting) {
  // The setting is not looked at once a choice was made, so a misspelt one causes no refusal then.
  if (chosen) return {*chosen, {}};
  return read_fullscreen_setting(setting);
}

Parsed<bool> read_fullscreen_setting(const char* text) {
  if (text == nullptr || *text == '\0') return {};
  std::string word(text);
  // std::tolower is undefined for negative values, which a plain char above 127 can have, hence
  // the cast to unsigned char first.
  for (char& c : word) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  if (word == "1" || word == "true" || word == "yes" || word == "on") return {true, {}};
  if (word == "0" || word == "false" || word == "no" || word == "off") return {false, {}};
  return {false, "ECRANS_FULLSCREEN must be 1, true, yes or on, or 0, false, no or off"};
}

Parsed<WindowSystem> read_window_system_setting(const char* forced, const char* wayland_display,
                                                const char* wayland_socket) {
  const auto given = [](const char* text) { return text != nullptr && *text != '\0'; };
  if (given(forced)) {
    std::string word(forced);
    for (char& c : word) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (word == "x11") return {WindowSystem::x11, {}};
    if (word == "wayland") return {WindowSystem::wayland, {}};
    return {WindowSystem::x11, "ECRANS_WINDOW_SYSTEM must be x11 or wayland"};
  }
  // The display variables count only when nothing is forced; with both unset or empty the answer
  // is X11.
  return {given(wayland_display) || given(wayland_socket) ? WindowSystem::wayland : WindowSystem::x11, {}};
}

Parsed<unsigned long> read_window_number(std::string_view text) {
  const bool hex = spells_hex(text);
  // "007" gets this line of its own, while a lone "0" is let past by the size test and hex such as
  // 0x1F by the first one.
  if (!hex && text.size() > 1 && text[0] == '0' && text.find_first_not_of("0123456789") == std::string_view::npos) {
    return {0, "A screen saver's window number has no leading zero in decimal (hex is written 0x or 0X, then its digits)"};
  }
  if (!hex && !spells_decimal(text)) return {0, "A screen saver's window must be given by its number"};
  const std::optional<uint64_t> number = hex ? read_hex(text) : read_decimal(text);
  // Zero is refused because WindowChoice uses window 0 for the root window or every monitor. The
  // upper bound must be checked before the cast: where unsigned long has 32 bits, 4294967296 would
  // turn into 0.
  if (!number || *number == 0 || *number > largest_window_number) {
    return {0, "A screen saver's window number must be from 1 to 4294967295 (0xFFFFFFFF)"};
  }
  return {static_cast<unsigned long>(*number), {}};
}
