// rayures in its window.
#include "rayures.h"
#include "runners.h"

extern const WindowIcon rayures_icon;  // made at build time from the program's own picture

int main(int argc, char** argv) { return run_in_window("rayures", run_rayures, rayures_icon, {argv + 1, argv + argc}); }
