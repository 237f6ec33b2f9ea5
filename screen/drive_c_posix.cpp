// Where drive C lies on Linux and in the web build: beside the executable's directory.
#include <cstdlib>
#include <system_error>

#include "machine.h"

std::filesystem::path default_drive_c() {
  if (const char* chosen = std::getenv("ECRANS_DRIVE_C"); chosen != nullptr && *chosen != '\0') return chosen;
  // Unreadable only without /proc; the empty path then leaves the data directory relative.
  std::error_code error;
  const auto executable = std::filesystem::read_symlink("/proc/self/exe", error);
  return executable.parent_path().parent_path() / ECRANS_DATA_SUBDIR;
}
