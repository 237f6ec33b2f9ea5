// The Wayland screen saver: one surface over each output, each showing the drifting picture at its
// own largest scale.
#pragma once

#include <memory>

#include "window_platform.h"

// A new screen saver platform (not yet open) covering every output, or the one choice.display names:
// a layer-shell overlay surface per output where the compositor offers layer-shell, else a full-screen
// toplevel per output. The pointer is hidden over them; the first key, click, wheel turn, touch or
// pointer motion past the threshold on any of them ends the program normally, and so does the
// compositor closing them all. Its program starts again at its own end.
std::unique_ptr<WindowPlatform> make_wayland_saver(const WindowChoice& choice);
