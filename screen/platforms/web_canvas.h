// The web page platform: the frame on the page's canvas, the browser's clock and key-down events.
#pragma once

#include <memory>

#include "platform.h"

// A new platform for the page's <canvas id="screen"> (not yet open); opening fails without that canvas.
std::unique_ptr<Platform> make_web_canvas_platform();
