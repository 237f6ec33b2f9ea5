// segmots in its window.
#include "segmots.h"
#include "window_platform.h"

int main() { return run_in_window("segmots", run_segmots); }
