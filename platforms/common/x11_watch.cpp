// X11 errors about the program's window, the window manager's presence and a lost X connection.
#include "x11_watch.h"

#include <X11/Xatom.h>
#include <unistd.h>

#include <cstdio>
#include <string>

namespace {

X11Watch* watched_window = nullptr;

int note_window_errors(Display* display, XErrorEvent* error) {
  X11Watch* const watch = watched_window;
  if (watch != nullptr && error->resourceid == watch->window &&
      (error->error_code == BadWindow || error->error_code == BadDrawable)) {
    watch->window_gone = true;
    return 0;
  }
  return watch != nullptr && watch->previous != nullptr ? watch->previous(display, error) : 0;
}

int report_lost_x_display(Display* display) {
  const char* name = display != nullptr ? DisplayString(display) : "";
  const std::string line = "The connection to the X display " + std::string(name) + " was lost";
  end_for_lost_display(line.c_str());
}

}  // namespace

void catch_window_errors(X11Watch& watch, Window window) {
  if (watched_window != nullptr) return;
  watch.window = window;
  watched_window = &watch;
  watch.previous = XSetErrorHandler(note_window_errors);
}

void stop_watching(X11Watch& watch) {
  if (watched_window != &watch) return;
  if (watch.display != nullptr) XSync(watch.display, False);
  XSetErrorHandler(watch.previous);
  watched_window = nullptr;
  watch.display = nullptr;
}

bool window_manager_runs(Display* display) {
  const Atom check = XInternAtom(display, "_NET_SUPPORTING_WM_CHECK", False);
  Atom type = None;
  int format = 0;
  unsigned long count = 0, after = 0;
  unsigned char* data = nullptr;
  const bool named = XGetWindowProperty(display, DefaultRootWindow(display), check, 0, 1, False, XA_WINDOW, &type,
                                        &format, &count, &after, &data) == Success &&
                     type == XA_WINDOW && count == 1;
  if (data != nullptr) XFree(data);
  return named;
}

void end_on_lost_x_display() { XSetIOErrorHandler(report_lost_x_display); }

void end_for_lost_display(const char* line) {
  // What the program printed so far stays; nothing else runs, as the display's libraries are in the
  // middle of a call that cannot go on.
  std::fflush(stdout);
  std::fprintf(stderr, "%s\n", line);
  std::fflush(stderr);
  _exit(255);
}
