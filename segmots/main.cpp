// segmots in its window.
#include "segmots.h"
#include "runners.h"

int main() { return run_in_window("segmots", run_segmots); }
