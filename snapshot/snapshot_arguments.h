// The values on snapshot's command line: times of day HH:MM:SS.CC and key names.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform.h"
#include "runners.h"

// A time of day written HH:MM:SS.CC (hours 00-23); nothing for any other text.
std::optional<TimeOfDay> parse_time_of_day(std::string_view text);

// The time of day as HH:MM:SS.CC.
std::string format_time_of_day(TimeOfDay time);

// The keystroke a key name stands for: esc, enter, space, tab, backspace, f1-f12, up, down, left,
// right, home, end, pgup, pgdn, ins, del, or one printable character (UTF-8, shown in code page 437);
// nothing for any other text.
std::optional<std::string> parse_key_name(std::string_view name);

// A keystroke at a time, written HH:MM:SS.CC=KEY; nothing when either half is malformed.
std::optional<ScriptedKey> parse_timed_key(std::string_view text);
