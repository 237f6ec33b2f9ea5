// saver_probe: a program that ends by itself when the time string first changes, printing "start"
// each time it starts, to show that a screen saver's window runs it again.
#include <cstdio>
#include <string>

#include "machine.h"
#include "screen.h"
#include "runners.h"

namespace {

void probe(Machine& machine) {
  std::printf("start\n");
  std::fflush(stdout);
  set_graphics_screen(machine.screen);
  fill_box(machine.screen, Point{0, 0}, Point{639, 479}, 1);
  const std::string first = read_time_string(machine);
  while (read_time_string(machine) == first) wait_briefly(machine);
}

}  // namespace

int main(int argc, char** argv) { return run_in_window("saver_probe", probe, {}, {argv + 1, argv + argc}); }
