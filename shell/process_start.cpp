// The standard descriptors held open, SIGPIPE ignored, and SIGTERM, SIGINT and SIGHUP ending the process.
#include "process_start.h"

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <cerrno>
#include <initializer_list>

#include "ending_status.h"

namespace {

void end_now(int) { _exit(ending_status()); }

bool is_closed(int descriptor) { return fcntl(descriptor, F_GETFD) == -1 && errno == EBADF; }

// Opens a placeholder on the lowest free descriptor number: the caller asks for the closed standard
// ones in order, so the number taken is the one asked for.
void hold_open() {
  if (open("/dev/null", O_RDWR | O_NOCTTY) < 0) open("/", O_PATH | O_DIRECTORY);
}

}  // namespace

bool prepare_standard_streams() {
  bool output_closed = false;
  for (const int descriptor : {STDIN_FILENO, STDOUT_FILENO, STDERR_FILENO}) {
    if (!is_closed(descriptor)) continue;
    hold_open();
    if (descriptor == STDOUT_FILENO) output_closed = true;
  }
  signal(SIGPIPE, SIG_IGN);
  return output_closed;
}

void end_on_termination_signals() {
  // SIGHUP too: a desk clock whose terminal closes, or a saver whose session ends, ends as on SIGTERM.
  // SIGQUIT keeps its default (a core dump, for debugging).
  for (const int number : {SIGTERM, SIGINT, SIGHUP}) {
    struct sigaction inherited {};
    if (sigaction(number, nullptr, &inherited) != 0 || inherited.sa_handler == SIG_IGN) continue;
    struct sigaction ending {};
    ending.sa_handler = end_now;
    sigemptyset(&ending.sa_mask);
    sigaction(number, &ending, nullptr);
  }
}
