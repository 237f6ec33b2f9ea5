// cadran in a web page.
#include "cadran.h"
#include "page_runner.h"
#include "web_canvas.h"

int main() { return run_in_page(*make_web_canvas_platform(), "cadran", run_cadran, default_drive_c()); }
