// rayures in its window.
#include "rayures.h"
#include "window_platform.h"

int main() { return run_in_window("rayures", run_rayures); }
