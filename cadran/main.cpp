// cadran: the analog clock in its window.
#include "cadran.h"
#include "runners.h"

int main() { return run_in_window("cadran", run_cadran); }
