// heurmots in a web page.
#include "heurmots.h"
#include "runners.h"

int main() { return run_in_web_page("heurmots", run_heurmots); }
