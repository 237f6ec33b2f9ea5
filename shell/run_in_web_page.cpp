// The web page's runner: the program on the page's platform, run as a page runs it.
#include "machine.h"
#include "page_platform.h"
#include "runners.h"

int run_in_web_page(const std::string& program_name, ProgramBody body) {
  return run_in_page(*make_page_platform(), program_name, body, default_drive_c(), {.loop = page_asks_for_loop()});
}
