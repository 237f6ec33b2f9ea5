// Which window system a desktop window or --saver shows itself on under Linux: X11 or Wayland.
#pragma once

#include <optional>
#include <string>

enum class WindowSystem { x11, wayland };

// ECRANS_WINDOW_SYSTEM's text (nullptr when unset) and whether a Wayland compositor was named
// (WAYLAND_DISPLAY or a handed WAYLAND_SOCKET, set and not empty): "x11" or "wayland" forces that
// system; unset or empty, Wayland when a compositor was named, else X11. Nothing for another text.
std::optional<WindowSystem> read_window_system(const char* text, bool compositor_named);

// The window system from the environment as read_window_system reads it. Failure "ECRANS_WINDOW_SYSTEM
// must be x11 or wayland" for another value.
WindowSystem choose_window_system();
