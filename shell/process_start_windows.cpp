// The standard descriptors held open and SIGTERM and SIGINT ending the process, on Windows.
#include <fcntl.h>
#include <io.h>

#include <csignal>
#include <cstdlib>
#include <initializer_list>

#include "ending_status.h"
#include "process_start.h"

namespace {

void end_now(int) { std::_Exit(ending_status()); }

// A program of the window subsystem starts without standard descriptors: the first files it opened
// would take their numbers, and a message to standard error would go into a data file.
bool is_closed(int descriptor) { return _get_osfhandle(descriptor) == -1; }

// Puts the null device on the descriptor.
void hold_open(int descriptor) {
  const int placeholder = _open("NUL", _O_RDWR | _O_BINARY);
  if (placeholder < 0) return;
  if (placeholder != descriptor) {
    _dup2(placeholder, descriptor);
    _close(placeholder);
  }
}

}  // namespace

bool prepare_standard_streams() {
  bool output_closed = false;
  for (const int descriptor : {0, 1, 2}) {
    if (!is_closed(descriptor)) continue;
    hold_open(descriptor);
    if (descriptor == 1) output_closed = true;
  }
  return output_closed;
}

void end_on_termination_signals() {
  for (const int number : {SIGTERM, SIGINT}) {
    if (std::signal(number, end_now) == SIG_IGN) std::signal(number, SIG_IGN);
  }
}
