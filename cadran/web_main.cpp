// cadran in a web page.
#include "cadran.h"
#include "runners.h"

int main() { return run_in_web_page("cadran", run_cadran); }
