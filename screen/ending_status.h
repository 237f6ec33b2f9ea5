// The exit status the process ends with when a signal ends it from outside the run.
#pragma once

// Sets the status an ending signal gives from now on: 0 until a failure has been reported, then 255.
void set_ending_status(int status);

// The status set last (0 at start). Safe to call from a signal handler.
int ending_status();
