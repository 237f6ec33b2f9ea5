// The Wayland backend's connection: binding the globals, and waiting for events on the connection.
#include "connection.h"

#include <poll.h>
#include <wayland-client-protocol.h>
#include <xdg-decoration-unstable-v1-client.h>
#include <xdg-output-unstable-v1-client.h>
#include <xdg-shell-client.h>
#include <wlr-layer-shell-unstable-v1-client.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>

#include "common/lost_display.h"
#include "window_platform.h"

namespace {

// The compositor asks whether the client still runs.
void answer_ping(void*, xdg_wm_base* base, uint32_t serial) { xdg_wm_base_pong(base, serial); }
constexpr xdg_wm_base_listener wm_base_listener{answer_ping};

// The display's name as the lost-display line gives it.
std::string display_name() {
  // An empty variable counts as unset. The name serves the messages only; the connection itself is
  // made without it.
  const char* name = std::getenv("WAYLAND_DISPLAY");
  return name != nullptr && *name != '\0' ? name : "wayland-0";
}

// Binds the lower of the two versions, since asking for more than was offered is a protocol error:
// offered 3 and wanted 4 gives 3. Code that needs a later request or event must therefore check
// the bound version.
template <typename Interface>
Interface* bind(wl_registry* registry, uint32_t name, const wl_interface* interface, uint32_t offered,
                uint32_t wanted) {
  return static_cast<Interface*>(wl_registry_bind(registry, name, interface, std::min(offered, wanted)));
}

}  // namespace

WaylandConnection::WaylandConnection() {
  display_ = wl_display_connect(nullptr);
  if (display_ == nullptr) {
    fail_no_display("no Wayland compositor at " + display_name() + ": " + std::strerror(errno));
  }
  // The listener is static because libwayland keeps a pointer to it, not a copy.
  static constexpr wl_registry_listener registry_listener{announce, withdraw};
  registry_ = wl_display_get_registry(display_);
  wl_registry_add_listener(registry_, &registry_listener, this);
  round_trip();  // the globals
  // This waits for the first round trip because globals come in any order, and the output manager
  // may be announced after the outputs it has to name.
  ask_output_names();
  round_trip();  // the outputs' first events
  // A seat without a wl_seat stands in, so that seat() can always dereference the pointer.
  if (seat_ == nullptr) seat_ = std::make_unique<WaylandSeat>(nullptr);
  if (compositor_ == nullptr || shm_ == nullptr || wm_base_ == nullptr) {
    fail_no_display("the Wayland compositor at " + display_name() + " offers no wl_compositor, wl_shm or xdg_wm_base");
  }
}

// Every proxy must go before the display is disconnected, as destroying one still uses the
// connection. The outputs and the seat own proxies too, so they are emptied by hand instead of
// being left to the members' own destruction, which would come after the disconnect.
WaylandConnection::~WaylandConnection() {
  outputs_.clear();
  seat_.reset();
  if (layer_shell_ != nullptr) zwlr_layer_shell_v1_destroy(layer_shell_);
  if (output_names_ != nullptr) zxdg_output_manager_v1_destroy(output_names_);
  if (decorations_ != nullptr) zxdg_decoration_manager_v1_destroy(decorations_);
  if (wm_base_ != nullptr) xdg_wm_base_destroy(wm_base_);
  if (shm_ != nullptr) wl_shm_destroy(shm_);
  if (compositor_ != nullptr) wl_compositor_destroy(compositor_);
  if (registry_ != nullptr) wl_registry_destroy(registry_);
  wl_display_disconnect(display_);
}

// Called for each global, during the first round trip and again whenever one appears later. Of
// most kinds only the first is bound and further ones are ignored; outputs are all kept, each with
// its registry number so that withdraw can find it.
void WaylandConnection::announce(void* data, wl_registry* registry, uint32_t name, const char* interface,
                                 uint32_t version) {
  auto* self = static_cast<WaylandConnection*>(data);
  const std::string_view kind = interface;
  if (kind == wl_compositor_interface.name && self->compositor_ == nullptr) {
    // Version 4 for wl_surface.damage_buffer.
    self->compositor_ = bind<wl_compositor>(registry, name, &wl_compositor_interface, version, 4);
  } else if (kind == wl_shm_interface.name && self->shm_ == nullptr) {
    self->shm_ = bind<wl_shm>(registry, name, &wl_shm_interface, version, 1);
  } else if (kind == xdg_wm_base_interface.name && self->wm_base_ == nullptr) {
    self->wm_base_ = bind<xdg_wm_base>(registry, name, &xdg_wm_base_interface, version, 2);
    xdg_wm_base_add_listener(self->wm_base_, &wm_base_listener, nullptr);
  } else if (kind == zxdg_decoration_manager_v1_interface.name && self->decorations_ == nullptr) {
    self->decorations_ =
        bind<zxdg_decoration_manager_v1>(registry, name, &zxdg_decoration_manager_v1_interface, version, 1);
  } else if (kind == zwlr_layer_shell_v1_interface.name && self->layer_shell_ == nullptr) {
    self->layer_shell_ = bind<zwlr_layer_shell_v1>(registry, name, &zwlr_layer_shell_v1_interface, version, 1);
  } else if (kind == zxdg_output_manager_v1_interface.name && self->output_names_ == nullptr) {
    // Version 2 tells the output's name.
    self->output_names_ = bind<zxdg_output_manager_v1>(registry, name, &zxdg_output_manager_v1_interface, version, 2);
  } else if (kind == wl_seat_interface.name && self->seat_ == nullptr) {
    // The first seat is the user's; version 5 for the pointer's and keyboard's release requests.
    self->seat_ = std::make_unique<WaylandSeat>(bind<wl_seat>(registry, name, &wl_seat_interface, version, 5));
  } else if (kind == wl_output_interface.name) {
    // Version 4 tells the output's own name.
    self->outputs_.push_back(
        std::make_unique<WaylandOutput>(bind<wl_output>(registry, name, &wl_output_interface, version, 4), name));
  }
}

// Where wl_output is older than its version 4, which names the output, xdg-output's version 2 names it.
void WaylandConnection::ask_output_names() {
  // The name event came with version 2, so an older manager has nothing to tell.
  if (output_names_ == nullptr || zxdg_output_manager_v1_get_version(output_names_) < 2) return;
  static constexpr zxdg_output_v1_listener listener{
      [](void*, zxdg_output_v1*, int32_t, int32_t) {}, [](void*, zxdg_output_v1*, int32_t, int32_t) {},
      [](void*, zxdg_output_v1*) {},
      [](void* data, zxdg_output_v1* named, const char* text) {
        auto* output = static_cast<WaylandOutput*>(data);
        // A name that wl_output has already given is kept.
        if (output->name.empty() && text != nullptr) output->name = text;
        zxdg_output_v1_destroy(named);
      },
      [](void*, zxdg_output_v1*, const char*) {}};
  for (const auto& output : outputs_) {
    if (wl_output_get_version(output->output) >= WL_OUTPUT_NAME_SINCE_VERSION) continue;
    zxdg_output_v1_add_listener(zxdg_output_manager_v1_get_xdg_output(output_names_, output->output), &listener,
                                output.get());
  }
}

// `name` is the registry's number, not text. The numbers of other globals match no output and
// change nothing. Erasing destroys the WaylandOutput, so a pointer or reference taken from
// outputs() must not be kept across event handling.
void WaylandConnection::withdraw(void* data, wl_registry*, uint32_t name) {
  auto* self = static_cast<WaylandConnection*>(data);
  std::erase_if(self->outputs_, [name](const std::unique_ptr<WaylandOutput>& output) { return output->global == name; });
}

// Reading must be prepared before polling, and that is refused while events are still queued, so
// the loop handles those first. Requests are flushed before the wait, or the compositor could not
// answer them while this side sleeps.
void WaylandConnection::wait_events(int timeout_ms) {
  while (wl_display_prepare_read(display_) != 0) check(wl_display_dispatch_pending(display_));
  // A full socket leaves the rest queued for the next flush; a broken one shows in the read below.
  wl_display_flush(display_);
  pollfd connection{wl_display_get_fd(display_), POLLIN, 0};
  // A prepared read must end in a read or a cancel. A timeout and a poll interrupted by a signal
  // both cancel, so the wait can end early with no event. A hangup also wakes poll, and the read
  // then reports it.
  if (poll(&connection, 1, timeout_ms) > 0) {
    check(wl_display_read_events(display_));
  } else {
    wl_display_cancel_read(display_);
  }
  // Reading only queues the events; their handlers run here.
  dispatch_pending();
}

void WaylandConnection::dispatch_pending() {
  check(wl_display_dispatch_pending(display_));
  // EAGAIN means that the socket is full, not lost: what remains goes out with a later flush.
  if (wl_display_flush(display_) < 0 && errno != EAGAIN) end_for_lost_connection();
}

void WaylandConnection::round_trip() { check(wl_display_roundtrip(display_)); }

// The display's error is looked at as well as the result, because it stays set once the connection
// has failed, even if a call returns no failure itself.
void WaylandConnection::check(int result) const {
  if (result < 0 || wl_display_get_error(display_) != 0) end_for_lost_connection();
}

void WaylandConnection::end_for_lost_connection() const {
  // The interface stays null when the connection simply broke. It is set when the compositor
  // reported a protocol error, and then the line gains, for instance, "(it refused a request:
  // wl_surface error 2)".
  const wl_interface* interface = nullptr;
  uint32_t id = 0;
  const uint32_t code = wl_display_get_protocol_error(display_, &interface, &id);
  std::string line = "The connection to the Wayland display " + display_name() + " was lost";
  if (interface != nullptr) {
    line += " (it refused a request: " + std::string(interface->name) + " error " + std::to_string(code) + ")";
  }
  // The connection cannot go on, and the program cannot show its failure.
  end_for_lost_display(line);
}
