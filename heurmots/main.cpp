// heurmots in its window.
#include "heurmots.h"
#include "runners.h"

extern const WindowIcon heurmots_icon;  // made at build time from the program's own picture

int main(int argc, char** argv) { return run_in_window("heurmots", run_heurmots, heurmots_icon, {argv + 1, argv + argc}); }
