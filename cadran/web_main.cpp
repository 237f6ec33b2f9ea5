// cadran in a web page.
#include "cadran.h"
#include "platforms/web_canvas.h"
#include "runners.h"

int main() {
  return run_in_page(*make_web_canvas_platform(), "cadran", run_cadran, default_drive_c(),
                     page_options_from_address());
}
