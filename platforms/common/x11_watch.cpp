// The window manager's presence and a lost X connection.
#include "x11_watch.h"

#include <X11/Xatom.h>

#include <string>

#include "lost_display.h"

namespace {

// Asks the X server for a window manager's mark on the root window, and turns a lost connection
// into one closing line that names the display, or leaves the name empty for a null display.
int report_lost_x_display(Display* display) {
  const char* name = display != nullptr ? DisplayString(display) : "";
  const std::string line = "The connection to the X display " + std::string(name) + " was lost";
  end_for_lost_display(line);
}

}  // namespace

bool window_manager_runs(Display* display) {
  const Atom check = XInternAtom(display, "_NET_SUPPORTING_WM_CHECK", False);
  Atom type = None;
  int format = 0;
  unsigned long count = 0, after = 0;
  unsigned char* data = nullptr;
  // Success alone proves nothing: a missing property also returns it, with type None and count 0.
  const bool named = XGetWindowProperty(display, DefaultRootWindow(display), check, 0, 1, False, XA_WINDOW, &type,
                                        &format, &count, &after, &data) == Success &&
                     type == XA_WINDOW && count == 1;
  if (data != nullptr) XFree(data);
  return named;
}

void end_on_lost_x_display() { XSetIOErrorHandler(report_lost_x_display); }

