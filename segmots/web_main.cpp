// segmots in a web page.
#include "segmots.h"
#include "platforms/web_canvas.h"
#include "runners.h"

int main() {
  return run_in_page(*make_web_canvas_platform(), "segmots", run_segmots, default_drive_c(),
                     page_options_from_address());
}
