// The watch over X11 of the window platforms: errors about the program's one window, and the connection lost.
#pragma once

// Xlib's own Screen type would clash with the library's Screen.
#define Screen X11Screen
#include <X11/Xlib.h>
#undef Screen

// What the X error handler knows of the program's one window. Xlib reports errors through a single
// process-wide handler that takes no context, so the window it concerns is reached through a pointer
// to this while it is watched.
struct X11Watch {
  Display* display = nullptr;
  Window window = 0;
  bool window_manager = true;  // whether a window manager runs (one that follows the usual hints)
  bool window_gone = false;    // the server said the window no longer exists
  XErrorHandler previous = nullptr;  // the handler installed before
};

// From now on, Xlib's errors about `window` go to `watch`: BadWindow or BadDrawable about it (the window
// destroyed by another client, or a request that reaches the server after our own destroy) set
// window_gone; every other error goes on to the handler installed before. One watch at a time; a
// second call while one is watched does nothing.
void catch_window_errors(X11Watch& watch, Window window);

// After the window is destroyed: collects the server's answers to the last requests about it while
// the handler still takes them, then gives the previous handler back. Does nothing when not watching.
void stop_watching(X11Watch& watch);

// Whether a window manager that follows the desktop's usual hints runs on the X display: it names
// its check window on the root window.
bool window_manager_runs(Display* display);

// From now on, for the whole process, a lost connection to an X display (the server ended or the
// connection broke) ends the program at once: one line naming the display on standard error, status
// 255. Xlib calls its handler in the middle of a request, where nothing may go on, so it ends there.
void end_on_lost_x_display();

// Ends the program at once after a lost display connection: `line` on standard error, status 255.
[[noreturn]] void end_for_lost_display(const char* line);
