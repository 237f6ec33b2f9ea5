// rayures in a web page.
#include "rayures.h"
#include "page_runner.h"
#include "web_canvas.h"

int main() { return run_in_page(*make_web_canvas_platform(), "rayures", run_rayures, default_drive_c()); }
