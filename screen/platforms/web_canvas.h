// The web page platform: the frame on the page's canvas, the browser's clock and key-down events.
#pragma once

#include <memory>

#include "platform.h"
#include "runners.h"

// A new platform for the page's <canvas id="screen"> (not yet open); opening fails without that canvas.
std::unique_ptr<Platform> make_web_canvas_platform();

// The options the page's address gives (?loop); none outside a page.
PageOptions page_options_from_address();
