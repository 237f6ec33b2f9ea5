// What the X11 windows learn of the display beside their own errors: whether a window manager runs,
// and the end of the program when the connection is lost.
#pragma once

// Xlib's own Screen type would clash with the library's Screen.
#define Screen X11Screen
#include <X11/Xlib.h>
#undef Screen

// Whether a window manager that follows the desktop's usual hints runs on the X display: it names
// its check window on the root window.
bool window_manager_runs(Display* display);

// From now on, for the whole process, a lost connection to an X display (the server ended or the
// connection broke) ends the program at once: one line naming the display on standard error, status
// 255. Xlib calls its handler in the middle of a request, where nothing may go on, so it ends there.
void end_on_lost_x_display();

