// X errors of the Xlib backend's windows: destroyed windows, refused shared memory, other refusals.
#include "x_errors.h"

#include <algorithm>
#include <string>

#include "failure.h"

namespace {

// Points at the caller's own object, so that object must outlive its installation.
XErrorWatch* watched = nullptr;

int note_x_error(Display*, XErrorEvent* error) {
  XErrorWatch* const watch = watched;
  if (watch == nullptr || watch->gone) return 0;
  const bool ours = std::find(watch->windows.begin(), watch->windows.end(), error->resourceid) != watch->windows.end();
  // One of these codes about a window not in the list falls through to the branches below, like
  // any other error.
  if ((error->error_code == BadWindow || error->error_code == BadDrawable) && ours) {
    watch->gone = true;
  } else if (watch->probing_shm) {
    watch->shm_refused = true;
  } else if (watch->unexpected_error == 0) {
    watch->unexpected_error = error->error_code;
    watch->unexpected_request = error->request_code;
  }
  return 0;
}

}  // namespace

void watch_x_errors(XErrorWatch& watch) {
  watched = &watch;
  XSetErrorHandler(note_x_error);
}

void stop_watching_x_errors(XErrorWatch& watch) {
  // A watch that another has since replaced must not remove the newer one's handler.
  if (watched != &watch) return;
  XSetErrorHandler(nullptr);
  watched = nullptr;
}

void fail_on_refused_request(XErrorWatch& watch) {
  if (watch.unexpected_error == 0) return;
  const std::string message = "The display refused a request (error " + std::to_string(watch.unexpected_error) +
                              " on request " + std::to_string(watch.unexpected_request) + ")";
  // Cleared once the message holds the numbers and before failing, so that a later call does not
  // report the same error again and note_x_error can note the next one.
  watch.unexpected_error = 0;
  fail(message.c_str());
}
