// The one failure of every window platform that finds no display.
#include <string>

#include "failure.h"
#include "window_platform.h"

void fail_no_display(const std::string& detail) {
  const std::string message = "No display could be opened (" + detail + ")";
  fail(message.c_str());
}
