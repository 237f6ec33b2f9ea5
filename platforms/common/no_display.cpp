// The failures every window platform shares: no display, no such monitor, no screen saver's window.
#include <string>

#include "failure.h"
#include "window_platform.h"

void fail_no_display(const std::string& detail) {
  const std::string message = "No display could be opened (" + detail + ")";
  fail(message.c_str());
}

void fail_missing_display(int chosen, int count) {
  const std::string message = "There is no display " + std::to_string(chosen) + ": the displays are 0 to " +
                              std::to_string(count - 1) + " (see --list-displays)";
  fail(message.c_str());
}

void fail_missing_saver_window() { fail("The screen saver's window does not exist"); }
