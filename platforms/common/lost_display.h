// Ending the program at once when its connection to the display is lost, for every Linux backend.
#pragma once

#include <string>

// Writes `line` on standard error (after what was printed so far) and ends the process with status
// 255 at once: the display's libraries are in the middle of a call that cannot go on, so nothing else
// runs. Never fails.
[[noreturn]] void end_for_lost_display(const std::string& line);
