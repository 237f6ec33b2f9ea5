// hand_wayland_socket: connects to the Wayland compositor that XDG_RUNTIME_DIR and WAYLAND_DISPLAY
// name and runs a program with that connection in WAYLAND_SOCKET (and WAYLAND_DISPLAY unset), as a
// screen locker hands one to the programs that draw its background.
//
// hand_wayland_socket PROGRAM [ARGUMENT...]
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

int main(int argc, char** argv) {
  const char* runtime_dir = std::getenv("XDG_RUNTIME_DIR");
  const char* display = std::getenv("WAYLAND_DISPLAY");
  if (argc < 2 || runtime_dir == nullptr || display == nullptr) {
    std::fprintf(stderr, "usage: XDG_RUNTIME_DIR=DIR WAYLAND_DISPLAY=NAME hand_wayland_socket PROGRAM [ARGUMENT...]\n");
    return 2;
  }
  const std::string path = std::string(runtime_dir) + "/" + display;
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  if (path.size() >= sizeof address.sun_path) {
    std::fprintf(stderr, "hand_wayland_socket: %s is too long a path\n", path.c_str());
    return 1;
  }
  std::memcpy(address.sun_path, path.c_str(), path.size() + 1);
  const int connection = socket(AF_UNIX, SOCK_STREAM, 0);  // kept across exec: no close-on-exec
  if (connection < 0 || connect(connection, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0) {
    std::perror("hand_wayland_socket: connecting to the compositor");
    return 1;
  }
  setenv("WAYLAND_SOCKET", std::to_string(connection).c_str(), 1);
  unsetenv("WAYLAND_DISPLAY");
  execvp(argv[1], argv + 1);
  std::perror("hand_wayland_socket: starting the program");
  return 1;
}
