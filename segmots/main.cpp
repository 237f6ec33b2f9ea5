// segmots in its window.
#include "segmots.h"
#include "runners.h"

extern const WindowIcon segmots_icon;  // made at build time from the program's own picture

int main(int argc, char** argv) { return run_in_window("segmots", run_segmots, segmots_icon, {argv + 1, argv + argc}); }
