// window_probe: a window showing the 16 colours as bars that prints each keystroke's codes, until Esc.
#include <cstdio>
#include <string>

#include "machine.h"
#include "screen.h"
#include "runners.h"

namespace {

// Bars of colours 0-15, 40 pixels wide; each keystroke is printed as its codes in decimal on one line,
// and repaints the square (300, 200)-(339, 239) in the colour numbered by the count of keystrokes.
void probe(Machine& machine) {
  Screen& screen = machine.screen;
  set_graphics_screen(screen);
  for (int16_t colour = 0; colour < 16; ++colour) {
    fill_box(screen, Point{static_cast<int16_t>(40 * colour), 0}, Point{static_cast<int16_t>(40 * colour + 39), 479},
             colour);
  }
  for (int16_t count = 1;;) {
    const std::string key = poll_key(machine);
    if (key.empty()) {
      wait_briefly(machine);
      continue;
    }
    for (size_t i = 0; i < key.size(); ++i) std::printf(i == 0 ? "%d" : " %d", static_cast<unsigned char>(key[i]));
    std::printf("\n");
    std::fflush(stdout);
    if (key == "\x1b") return;
    fill_box(screen, Point{300, 200}, Point{339, 239}, static_cast<int16_t>(count++ % 16));
  }
}

}  // namespace

int main(int argc, char** argv) { return run_in_window("window_probe", probe, {}, {argv + 1, argv + argc}); }
