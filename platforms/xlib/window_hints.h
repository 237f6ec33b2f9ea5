// What the Xlib backend's windows tell the window manager and read from it: names, icon, protocols,
// full screen, frame extents, the desktop's work area, and an invisible pointer.
#pragma once

#include <X11/Xlib.h>

#include <optional>
#include <string_view>

#include "window_platform.h"

// The atoms the windows use, interned together in one round trip.
struct XAtoms {
  Atom wm_protocols, wm_delete_window, net_wm_state, net_wm_state_fullscreen, net_wm_name, utf8_string,
      net_wm_icon, net_frame_extents, net_request_frame_extents, net_workarea, net_current_desktop, net_wm_pid;
};
XAtoms intern_atoms(Display* display);

// A rectangle of the screen, in pixels.
struct XArea {
  int x = 0, y = 0, width = 0, height = 0;
};

// Gives the window its class (WM_CLASS, the title as name and class) and its process (_NET_WM_PID with
// WM_CLIENT_MACHINE, so that the desktop can tell a program that does not answer), asks for the close
// button's message (WM_DELETE_WINDOW) and gives the window manager its size hints: the place as given, and at
// least `minimum_width` x `minimum_height` (0: no minimum).
void describe_window(Display* display, const XAtoms& atoms, Window window, std::string_view title,
                     int minimum_width, int minimum_height);

// Titles the window (WM_NAME, _NET_WM_NAME): done just before it is mapped, as whoever finds a window
// by its title may at once ask the window manager about it.
void title_window(Display* display, const XAtoms& atoms, Window window, std::string_view title);

// Puts the icon on the window as _NET_WM_ICON (nothing for an icon of size 0).
void set_window_icon(Display* display, const XAtoms& atoms, Window window, WindowIcon icon);

// Before the window is mapped: it starts full screen (its _NET_WM_STATE says so).
void start_fullscreen(Display* display, const XAtoms& atoms, Window window);
// Asks the window manager to make the mapped window full screen or take it back to a window.
void ask_fullscreen(Display* display, const XAtoms& atoms, Window window, bool on);
// Whether the window's _NET_WM_STATE says full screen (one round trip).
bool reads_fullscreen(Display* display, const XAtoms& atoms, Window window);

// The window manager's frame around the window, as it tells it in _NET_FRAME_EXTENTS: asked for first
// with _NET_REQUEST_FRAME_EXTENTS and awaited for up to `timeout_ms`; zero when it does not tell.
// The events that arrive meanwhile stay queued.
struct FrameExtents {
  int left = 0, right = 0, top = 0, bottom = 0;
};
FrameExtents await_frame_extents(Display* display, const XAtoms& atoms, Window window, int timeout_ms);

// The part of `monitor` that the desktop's panels leave free (_NET_WORKAREA of the current desktop),
// or the whole monitor when the window manager says nothing of it.
XArea usable_area(Display* display, const XAtoms& atoms, const XArea& monitor);

// A pointer without any visible pixel, for the window to show in full screen.
Cursor make_invisible_cursor(Display* display, Window window);
