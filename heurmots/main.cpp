// heurmots in its window.
#include "heurmots.h"
#include "runners.h"

int main() { return run_in_window("heurmots", run_heurmots); }
