// The one way a Linux backend ends after its display connection is lost.
#include "lost_display.h"

#include <unistd.h>

#include <cstdio>

void end_for_lost_display(const std::string& line) {
  std::fflush(stdout);
  std::fprintf(stderr, "%s\n", line.c_str());
  std::fflush(stderr);
  _exit(255);
}
