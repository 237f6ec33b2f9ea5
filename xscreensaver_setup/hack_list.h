// Editing the hack list of a screen saver's settings file: adding and removing the project's hacks.
#pragma once

#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

// A settings text whose hack list cannot be read safely; its message says why, in one sentence.
struct UnreadableSettings : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// One entry of a hack list, as written between its separators, without the surrounding blanks.
struct HackEntry {
  std::string text;     // the whole entry, such as "- GL: \"Name\" maze --root"
  std::string program;  // the file name of its command, such as "maze"
};

// The entries of the hack list in a settings text (a resource "programs" or "*programs"), in order;
// none when the text has no such resource. UnreadableSettings for a text that holds a NUL byte, more
// than one hack list, or an entry whose quotes do not close.
std::vector<HackEntry> read_hack_list(std::string_view settings);

// The settings text with the hack list holding every one of `hacks` (each "NAME --root" where the
// list lacks an entry for NAME, added at its end), every other line kept byte for byte. A text
// without a hack list gets one made of the entries of `defaults` (the screen saver's own defaults
// file) followed by the hacks, so that the screen saver's own hacks stay listed. UnreadableSettings
// as read_hack_list, for either text.
std::string add_hacks(std::string_view settings, std::string_view defaults, const std::vector<std::string>& hacks);

// The settings text without the hack list's entries whose command is one of `hacks`; the text
// unchanged when there are none. UnreadableSettings as read_hack_list.
std::string remove_hacks(std::string_view settings, const std::vector<std::string>& hacks);
