// cadran: the analog clock in its window.
#include "cadran.h"
#include "window_platform.h"

extern const WindowIcon cadran_icon;  // made at build time from the program's own picture

int main() { return run_in_window("cadran", run_cadran, cadran_icon); }
