// The Wayland backend's outputs: what each wl_output tells of itself, and the list --list-displays prints.
#pragma once

#include <cstdint>
#include <string>

struct wl_output;

// One output as the compositor describes it: its place in the compositor's space, its current mode in
// device pixels, its integer scale and its own name (the connector's, such as "X1" or "HDMI-A-1").
struct WaylandOutput {
  wl_output* output = nullptr;
  uint32_t global = 0;  // the registry's name of the output
  int x = 0, y = 0;
  int width = 0, height = 0;  // device pixels
  int scale = 1;
  std::string name;       // empty until the compositor names it (wl_output version 4)
  std::string make_model;  // what an older compositor tells instead of a name

  // Binds the output announced as `global` and starts taking its events.
  WaylandOutput(wl_output* bound, uint32_t global_name);
  ~WaylandOutput();
  WaylandOutput(const WaylandOutput&) = delete;
  WaylandOutput& operator=(const WaylandOutput&) = delete;
  // The output's size in the compositor's space: device pixels over the scale, rounded up.
  int logical_width() const { return (width + scale - 1) / scale; }
  int logical_height() const { return (height + scale - 1) / scale; }
};

// The line --list-displays prints for output `index`: "N: WIDTHxHEIGHT at X,Y (NAME)", the size in
// device pixels, NAME the output's own name (or its make and model when it gives no name).
std::string describe_output(int index, const WaylandOutput& output);
