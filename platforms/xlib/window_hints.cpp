// The window manager's hints and properties of the Xlib backend's windows.
#include "window_hints.h"

#include <X11/Xatom.h>
#include <X11/Xutil.h>
#include <poll.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <string>
#include <vector>

namespace {

// A property of 32-bit items of the window (as longs, as Xlib gives them), empty when it has none.
std::vector<long> read_longs(Display* display, Window window, Atom property, Atom type) {
  Atom actual = None;
  int format = 0;
  unsigned long count = 0, after = 0;
  unsigned char* data = nullptr;
  std::vector<long> items;
  // The length 1024 counts 32-bit units, so at most 1024 items come back. A property that is
  // missing or of another type still returns Success, only with another actual type, so type and
  // format are checked before the data is read.
  if (XGetWindowProperty(display, window, property, 0, 1024, False, type, &actual, &format, &count, &after, &data) ==
          Success &&
      actual == type && format == 32) {
    // Xlib hands over format 32 items as C longs, 8 bytes each on 64-bit Linux, so reading them
    // through a 32-bit pointer would split every item in two.
    const long* values = reinterpret_cast<const long*>(data);
    items.assign(values, values + count);
  }
  // Outside the check on purpose: Xlib may have allocated a buffer even when the type did not
  // match or there are no items.
  if (data != nullptr) XFree(data);
  return items;
}

// A client message about the window to the window manager, as the desktop's hints send them.
void send_to_window_manager(Display* display, Window window, Atom type, std::array<long, 5> data) {
  XEvent event{};
  event.xclient.type = ClientMessage;
  event.xclient.window = window;
  event.xclient.message_type = type;
  event.xclient.format = 32;
  for (size_t i = 0; i < data.size(); ++i) event.xclient.data.l[i] = data[i];
  // The event goes to the root window, where the window manager listens with these two masks; the
  // window it concerns is named only inside the event.
  XSendEvent(display, DefaultRootWindow(display), False, SubstructureRedirectMask | SubstructureNotifyMask, &event);
}

}  // namespace

XAtoms intern_atoms(Display* display) {
  // The order here must match both the indexes below and the order of the fields in XAtoms, which
  // is filled by position: a name put in the middle shifts all those after it.
  std::array<char*, 12> names{const_cast<char*>("WM_PROTOCOLS"),      const_cast<char*>("WM_DELETE_WINDOW"),
                              const_cast<char*>("_NET_WM_STATE"),     const_cast<char*>("_NET_WM_STATE_FULLSCREEN"),
                              const_cast<char*>("_NET_WM_NAME"),      const_cast<char*>("UTF8_STRING"),
                              const_cast<char*>("_NET_WM_ICON"),      const_cast<char*>("_NET_FRAME_EXTENTS"),
                              const_cast<char*>("_NET_REQUEST_FRAME_EXTENTS"), const_cast<char*>("_NET_WORKAREA"),
                              const_cast<char*>("_NET_CURRENT_DESKTOP"), const_cast<char*>("_NET_WM_PID")};
  std::array<Atom, 12> atoms{};
  // False creates an atom the server does not know yet, so a desktop that never used a name still
  // yields a usable atom.
  XInternAtoms(display, names.data(), static_cast<int>(names.size()), False, atoms.data());
  return {atoms[0], atoms[1], atoms[2], atoms[3], atoms[4],  atoms[5],
          atoms[6], atoms[7], atoms[8], atoms[9], atoms[10], atoms[11]};
}

void describe_window(Display* display, const XAtoms& atoms, Window window, std::string_view title,
                     int minimum_width, int minimum_height) {
  // A writable, null-terminated copy: the view promises neither, and XClassHint takes plain char
  // pointers.
  std::string name(title);
  XClassHint class_hint{name.data(), name.data()};
  XSetClassHint(display, window, &class_hint);
  // Zero-filled and read one byte short, so the name ends in a null even if gethostname cuts it
  // off.
  std::array<char, 256> host{};
  if (gethostname(host.data(), host.size() - 1) == 0) {
    char* host_name = host.data();
    XTextProperty machine{};
    if (XStringListToTextProperty(&host_name, 1, &machine) != 0) {
      XSetWMClientMachine(display, window, &machine);
      XFree(machine.value);
    }
    // A process number means something only on a known host, so it is set only when the host name
    // was had. It is widened to long because Xlib reads format 32 items as longs.
    const long pid = getpid();
    XChangeProperty(display, window, atoms.net_wm_pid, XA_CARDINAL, 32, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(&pid), 1);
  }
  Atom protocols = atoms.wm_delete_window;
  XSetWMProtocols(display, window, &protocols, 1);
  XSizeHints size{};
  // The place given is that of the window's inside, whatever frame the window manager adds.
  size.flags = USPosition | PPosition | PWinGravity;
  size.win_gravity = StaticGravity;
  // The width alone decides: with a width of 0 the minimum height is ignored too.
  if (minimum_width > 0) {
    size.flags |= PMinSize;
    size.min_width = minimum_width;
    size.min_height = minimum_height;
  }
  XSetWMNormalHints(display, window, &size);
}

void title_window(Display* display, const XAtoms& atoms, Window window, std::string_view title) {
  const std::string name(title);
  XStoreName(display, window, name.c_str());
  XChangeProperty(display, window, atoms.net_wm_name, atoms.utf8_string, 8, PropModeReplace,
                  reinterpret_cast<const unsigned char*>(name.data()), static_cast<int>(name.size()));
}

void set_window_icon(Display* display, const XAtoms& atoms, Window window, WindowIcon icon) {
  if (icon.size == 0) return;
  // Width, height, then each pixel as ARGB in a long, as Xlib sends 32-bit items.
  std::vector<long> items{icon.size, icon.size};
  // The icon's bytes are R, G, B, A without row padding: 11 22 33 FF (hex) becomes FF112233. Alpha
  // is widened before the shift, as 255 << 24 does not fit an int. A 16 x 16 icon gives 2 + 256 =
  // 258 items.
  for (int i = 0; i < icon.size * icon.size; ++i) {
    const uint8_t* pixel = icon.rgba + 4 * i;
    items.push_back(static_cast<long>((static_cast<unsigned long>(pixel[3]) << 24) | (pixel[0] << 16) |
                                      (pixel[1] << 8) | pixel[2]));
  }
  XChangeProperty(display, window, atoms.net_wm_icon, XA_CARDINAL, 32, PropModeReplace,
                  reinterpret_cast<const unsigned char*>(items.data()), static_cast<int>(items.size()));
}

void start_fullscreen(Display* display, const XAtoms& atoms, Window window) {
  // Replaces the whole state list, so any state set earlier is lost. Once the window is mapped,
  // the window manager keeps this property and ask_fullscreen must be used instead.
  const long state = static_cast<long>(atoms.net_wm_state_fullscreen);
  XChangeProperty(display, window, atoms.net_wm_state, XA_ATOM, 32, PropModeReplace,
                  reinterpret_cast<const unsigned char*>(&state), 1);
}

void ask_fullscreen(Display* display, const XAtoms& atoms, Window window, bool on) {
  // Action 1 adds the state, 0 removes it; source 1: an ordinary application.
  send_to_window_manager(display, window, atoms.net_wm_state,
                         {on ? 1 : 0, static_cast<long>(atoms.net_wm_state_fullscreen), 0, 1, 0});
  XFlush(display);
}

bool reads_fullscreen(Display* display, const XAtoms& atoms, Window window) {
  // A window without the property gives an empty list and so false. The window manager answers
  // ask_fullscreen in its own time, so a read straight after it may still give the old state.
  const std::vector<long> states = read_longs(display, window, atoms.net_wm_state, XA_ATOM);
  return std::find(states.begin(), states.end(), static_cast<long>(atoms.net_wm_state_fullscreen)) != states.end();
}

FrameExtents await_frame_extents(Display* display, const XAtoms& atoms, Window window, int timeout_ms) {
  send_to_window_manager(display, window, atoms.net_request_frame_extents, {0, 0, 0, 0, 0});
  XFlush(display);
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeout_ms);
  for (;;) {
    // The property is read at least once, even with a timeout of 0. Its items come as left, right,
    // top, bottom.
    const std::vector<long> extents = read_longs(display, window, atoms.net_frame_extents, XA_CARDINAL);
    if (extents.size() == 4) {
      return {static_cast<int>(extents[0]), static_cast<int>(extents[1]), static_cast<int>(extents[2]),
              static_cast<int>(extents[3])};
    }
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
    if (left.count() <= 0) return {};
    // Read again shortly: the events that come meanwhile stay queued for the window's own loop.
    poll(nullptr, 0, static_cast<int>(std::min<long>(left.count(), 20)));
  }
}

XArea usable_area(Display* display, const XAtoms& atoms, const XArea& monitor) {
  const Window root = DefaultRootWindow(display);
  const std::vector<long> desktop = read_longs(display, root, atoms.net_current_desktop, XA_CARDINAL);
  const std::vector<long> areas = read_longs(display, root, atoms.net_workarea, XA_CARDINAL);
  // The work areas lie one after the other, four items per desktop: desktop 2 starts at item 8 and
  // needs 12 items. With fewer, the whole monitor is returned.
  const size_t index = desktop.empty() ? 0 : static_cast<size_t>(desktop[0]) * 4;
  if (areas.size() < index + 4) return monitor;
  // The work area spans the whole desktop, so it is cut to the monitor: 0,40 3200x1040 on a
  // monitor at 1920,0 of 1280x1024 leaves 1920,40 1280x984.
  const int left = std::max(monitor.x, static_cast<int>(areas[index]));
  const int top = std::max(monitor.y, static_cast<int>(areas[index + 1]));
  const int right = std::min(monitor.x + monitor.width, static_cast<int>(areas[index] + areas[index + 2]));
  const int bottom = std::min(monitor.y + monitor.height, static_cast<int>(areas[index + 1] + areas[index + 3]));
  // No overlap would give a zero or negative size, so the monitor is returned instead.
  if (right <= left || bottom <= top) return monitor;
  return {left, top, right - left, bottom - top};
}

Cursor make_invisible_cursor(Display* display, Window window) {
  const char empty = 0;
  // One bit, 0, serves as both shape and mask; a 0 in the mask leaves that pixel undrawn, so the
  // colour does not matter.
  const Pixmap bits = XCreateBitmapFromData(display, window, &empty, 1, 1);
  XColor black{};
  const Cursor cursor = XCreatePixmapCursor(display, bits, bits, &black, &black, 0, 0);
  // The server lets the pixmap go once the cursor no longer needs it; the cursor itself is the
  // caller's to free.
  XFreePixmap(display, bits);
  return cursor;
}
