// A simulated machine for the benchmarks that draw text in the build's column-mask font.
#pragma once

#include "mask_text.h"
#include "platforms/simulated.h"

// A machine with the graphics screen set and the build's font open as file 1.
struct FontMachine {
  explicit FontMachine(const char* program)
      : platform({10, 0, 0, 0}, {11, 0, 0, 0}, {}), machine(platform, program, ECRANS_BUILD_DRIVE_C) {
    set_graphics_screen(machine.screen);
    open_font(machine, "c:\\arial.vlf", 1);
  }
  SimulatedPlatform platform;
  Machine machine;
};
