// heurmots in its window.
#include "heurmots.h"
#include "window_platform.h"

int main() { return run_in_window("heurmots", run_heurmots); }
