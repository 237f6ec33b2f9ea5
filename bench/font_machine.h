// Simulated machines for the benchmarks: over the build's drive C, and with its column-mask font open.
#pragma once

#include "mask_text.h"
#include "simulated/simulated.h"

// A machine over the build's drive C with the graphics screen set.
struct BenchMachine {
  explicit BenchMachine(const char* program)
      : platform({10, 0, 0, 0}, {11, 0, 0, 0}, {}), machine(platform, program, ECRANS_BUILD_DRIVE_C) {
    set_graphics_screen(machine.screen);
  }
  SimulatedPlatform platform;
  Machine machine;
};

// A bench machine with the build's font open as file 1.
struct FontMachine : BenchMachine {
  explicit FontMachine(const char* program) : BenchMachine(program) { open_font(machine, "c:\\arial.vlf", 1); }
};
