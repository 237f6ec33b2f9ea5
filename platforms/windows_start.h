// What the programs' entry on Windows needs of the system: the running file's kind and the settings box.
#pragma once

#include <string>

// Whether the running file is a screen saver (.scr), which Windows starts without arguments for its
// settings. Never fails: an unreadable name counts as not one.
bool runs_as_screen_saver_file();

// The screen saver's settings: a message box over the window `owner` (0, or a window that is gone:
// none) that says there is nothing to set, until it is answered.
void show_saver_settings(const std::string& program_name, unsigned long owner);
