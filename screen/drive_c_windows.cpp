// Where drive C lies on Windows: the data folder in the executable's own folder.
#include <cstdlib>

#include "failure.h"
#include "machine.h"
#include "windows_names.h"

std::filesystem::path default_drive_c() {
  if (const char* chosen = std::getenv("ECRANS_DRIVE_C"); chosen != nullptr && *chosen != '\0') return chosen;
  // The programs and screen savers lie in one folder with their data folder.
  const std::optional<std::filesystem::path> executable = executable_path();
  if (!executable) fail("Path not found");
  return executable->parent_path() / ECRANS_DATA_SUBDIR;
}
