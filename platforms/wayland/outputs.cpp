// The Wayland backend's outputs: wl_output's events kept, and each output's line for --list-displays.
#include "outputs.h"

#include <wayland-client-protocol.h>

namespace {

// Make and model are joined by a space only when both are there: "A" and "B" give "A B", and "A"
// alone stays "A". Null text counts as empty.
void take_geometry(void* data, wl_output*, int32_t x, int32_t y, int32_t, int32_t, int32_t, const char* make,
                   const char* model, int32_t) {
  auto* output = static_cast<WaylandOutput*>(data);
  output->x = x;
  output->y = y;
  const std::string maker = make != nullptr ? make : "", kind = model != nullptr ? model : "";
  output->make_model = maker + (!maker.empty() && !kind.empty() ? " " : "") + kind;
}

void take_mode(void* data, wl_output*, uint32_t flags, int32_t width, int32_t height, int32_t) {
  // A compositor may also list modes that are not in use; those must not overwrite the size.
  if ((flags & WL_OUTPUT_MODE_CURRENT) == 0) return;
  auto* output = static_cast<WaylandOutput*>(data);
  output->width = width;
  output->height = height;
}

// Each event is stored as it comes, so nothing is left to do here. The handler must still exist,
// since libwayland aborts on an event whose listener entry is null.
void take_done(void*, wl_output*) {}

void take_scale(void* data, wl_output*, int32_t factor) {
  // The scale is kept at 1 or more because logical_width and logical_height divide by it: 1921
  // pixels at scale 2 give (1921 + 1) / 2 = 961.
  static_cast<WaylandOutput*>(data)->scale = factor > 0 ? factor : 1;
}

void take_name(void* data, wl_output*, const char* name) {
  static_cast<WaylandOutput*>(data)->name = name != nullptr ? name : "";
}

void take_description(void*, wl_output*, const char*) {}

constexpr wl_output_listener output_listener{take_geometry, take_mode, take_done, take_scale, take_name,
                                             take_description};

}  // namespace

// The listener holds this object's address, so the output must stay where it was made for as long
// as it lives.
WaylandOutput::WaylandOutput(wl_output* bound, uint32_t global_name) : output(bound), global(global_name) {
  wl_output_add_listener(output, &output_listener, this);
}

WaylandOutput::~WaylandOutput() {
  // Release tells the compositor that the output is no longer used, but older versions lack that
  // request; for them only the client's proxy is destroyed.
  if (wl_output_get_version(output) >= WL_OUTPUT_RELEASE_SINCE_VERSION) {
    wl_output_release(output);
  } else {
    wl_output_destroy(output);
  }
}

// For example, "0: 1920x1080 at 0,0 (X1)". Without a name, make or model the parentheses are left
// out.
std::string describe_output(int index, const WaylandOutput& output) {
  const std::string name = !output.name.empty() ? output.name : output.make_model;
  return std::to_string(index) + ": " + std::to_string(output.width) + "x" + std::to_string(output.height) + " at " +
         std::to_string(output.x) + "," + std::to_string(output.y) + (name.empty() ? "" : " (" + name + ")");
}
