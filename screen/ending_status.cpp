// The ending status: the one process-wide value a signal handler reads, written by the run.
#include "ending_status.h"

#include <csignal>

namespace {

volatile std::sig_atomic_t status_now = 0;

}  // namespace

void set_ending_status(int status) { status_now = status; }

int ending_status() { return status_now; }
