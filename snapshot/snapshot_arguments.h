// The values on snapshot's command line: key names, and keys at a time of day (read as clock.h reads it).
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "clock.h"
#include "platform.h"
#include "runners.h"

// The keystroke a key name stands for: esc, enter, space, tab, backspace, f1-f12, up, down, left,
// right, home, end, pgup, pgdn, ins, del, or one printable character (UTF-8, shown in code page 437);
// nothing for any other text.
std::optional<std::string> parse_key_name(std::string_view name);

// A keystroke at a time, written HH:MM:SS.CC=KEY; nothing when either half is malformed.
std::optional<ScriptedKey> parse_timed_key(std::string_view text);
