// heurmots in a web page.
#include "heurmots.h"
#include "page_runner.h"
#include "web_canvas.h"

int main() { return run_in_page(*make_web_canvas_platform(), "heurmots", run_heurmots, default_drive_c()); }
