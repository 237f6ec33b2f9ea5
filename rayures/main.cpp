// rayures in its window.
#include "rayures.h"
#include "window_platform.h"

extern const WindowIcon rayures_icon;  // made at build time from the program's own picture

int main() { return run_in_window("rayures", run_rayures, rayures_icon); }
