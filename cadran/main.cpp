// cadran: the analog clock in its window.
#include "cadran.h"
#include "window_platform.h"

int main() { return run_in_window("cadran", run_cadran); }
