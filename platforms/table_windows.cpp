// The window platforms of Windows: both kinds drawn with Win32, a given window being the screen saver
// over every monitor (window 0) or the settings' preview.
#include "win32/windows_window.h"
#include "window_platform.h"

std::unique_ptr<WindowPlatform> make_window_platform(WindowIcon icon, const WindowChoice& choice) {
  switch (choice.kind) {
    case WindowKind::own: return make_win32_window_platform(icon, choice);
    case WindowKind::given: return make_win32_saver_platform(choice);
  }
  return make_win32_window_platform(icon, choice);
}

DisplayList list_window_displays() { return list_win32_displays(); }
