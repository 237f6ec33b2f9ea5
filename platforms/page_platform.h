// What the web page's runner needs of the page: its platform and what the page's address asks for.
#pragma once

#include <memory>

#include "platform.h"

// A new platform for the page's <canvas id="screen"> (not yet open); opening fails without that canvas.
std::unique_ptr<Platform> make_page_platform();

// Whether the page's address asks for ?loop: the program's own end starts it again at once.
bool page_asks_for_loop();
