// segmots in a web page.
#include "segmots.h"
#include "page_runner.h"
#include "web_canvas.h"

int main() { return run_in_page(*make_web_canvas_platform(), "segmots", run_segmots, default_drive_c()); }
