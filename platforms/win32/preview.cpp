// The Win32 platform as the screen saver settings' preview: a child window filling the settings'
// preview window, drawn into until that window goes.
#include "win32_platform.h"

// A child window filling the preview window of the screen saver settings; it ends with its parent.
// Failure "The screen saver's window does not exist" when the parent is gone.
void Win32WindowPlatform::open_preview() {
  RECT client;
  if (!GetClientRect(launch_.parent, &client)) fail_missing_saver_window();
  create_window(0, WS_CHILD | WS_VISIBLE | WS_DISABLED, client, launch_.parent);
}
