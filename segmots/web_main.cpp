// segmots in a web page.
#include "segmots.h"
#include "runners.h"

int main() { return run_in_web_page("segmots", run_segmots); }
