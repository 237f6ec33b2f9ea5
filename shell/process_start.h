// Process-wide start-up of a program or tool: its standard descriptors, SIGPIPE and the ending signals.
#pragma once

// Opens /dev/null on each of descriptors 0, 1 and 2 that is closed, so that no file or connection
// opened later takes one of their numbers and has messages written into it, and ignores SIGPIPE, so
// that a write to a pipe nobody reads fails with EPIPE instead of ending the process. Call it first,
// before anything opens a file or a connection. Never fails: without /dev/null the root directory
// holds the number (writes to it fail). Returns whether standard output was closed.
bool prepare_standard_streams();

// From now on SIGTERM, SIGINT and SIGHUP end the process at once, in whatever it is doing (loading,
// running, showing a failure), with the library's ending status (ending_status.h: 0 until a failure
// has been reported, then 255); a signal the process inherited as ignored stays ignored (so nohup
// keeps its meaning), and other signals keep their default actions. Call it before any platform
// opens: a library that installs its own handlers only in place of the default ones then leaves
// these alone.
void end_on_termination_signals();
