// cadran: the analog clock in its window.
#include "cadran.h"
#include "runners.h"

extern const WindowIcon cadran_icon;  // made at build time from the program's own picture

int main(int argc, char** argv) { return run_in_window("cadran", run_cadran, cadran_icon, {argv + 1, argv + argc}); }
