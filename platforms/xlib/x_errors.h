// The Xlib backend's watch over X errors: a destroyed window noted, a refused shared memory noted,
// any other refused request told once.
#pragma once

// Xlib's own Screen type would clash with the library's Screen.
#define Screen X11Screen
#include <X11/Xlib.h>
#undef Screen

#include <vector>

// What Xlib's error handler knows of the program's windows. Xlib reports errors through one
// process-wide handler that takes no context, so the watch is reached through a pointer while it is
// installed.
struct XErrorWatch {
  std::vector<Window> windows;  // the windows whose destruction ends the program
  bool gone = false;            // one of them was destroyed (by its owner, usually)
  bool probing_shm = false;     // an error now means the server cannot attach our shared memory
  bool shm_refused = false;
  int unexpected_error = 0;  // the first other error's code and request, 0 for none
  int unexpected_request = 0;
};

// From now on Xlib's errors go to `watch`: BadWindow or BadDrawable about one of its windows sets
// `gone` (every error after that comes from requests sent before the program knew, and changes
// nothing more); while probing_shm, any error sets shm_refused; any other error is noted once. One
// watch at a time: a second call replaces the first.
void watch_x_errors(XErrorWatch& watch);

// Gives Xlib's own handler back, once the last answers were collected (the caller syncs first).
void stop_watching_x_errors(XErrorWatch& watch);

// Fails with "The display refused a request (error E on request R)" once for each error noted, so
// that the report of one can stay on the screen.
void fail_on_refused_request(XErrorWatch& watch);
