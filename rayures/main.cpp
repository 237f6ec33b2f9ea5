// rayures in its window.
#include "rayures.h"
#include "runners.h"

int main() { return run_in_window("rayures", run_rayures); }
