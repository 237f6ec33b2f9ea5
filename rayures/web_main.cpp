// rayures in a web page.
#include "rayures.h"
#include "platforms/web_canvas.h"
#include "runners.h"

int main() {
  return run_in_page(*make_web_canvas_platform(), "rayures", run_rayures, default_drive_c(),
                     page_options_from_address());
}
