// Where drive C lies on Windows: the data folder in the executable's own folder.
#include <cstdlib>

#include "machine.h"
#include "windows_names.h"

std::filesystem::path default_drive_c() {
  if (const char* chosen = std::getenv("ECRANS_DRIVE_C"); chosen != nullptr && *chosen != '\0') return chosen;
  // The programs and screen savers lie in one folder with their data folder.
  return executable_path().parent_path() / ECRANS_DATA_SUBDIR;
}
