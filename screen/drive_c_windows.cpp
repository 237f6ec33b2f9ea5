// Where drive C lies on Windows: the data folder in the executable's own folder.
#include <cstdlib>
#include <string>

#include "machine.h"

// After the library's headers: <windows.h> declares a function named as the library's open file.
#include <windows.h>

std::filesystem::path default_drive_c() {
  if (const char* chosen = std::getenv("ECRANS_DRIVE_C"); chosen != nullptr && *chosen != '\0') return chosen;
  // The programs and screen savers lie in one folder with their data folder.
  std::wstring executable(MAX_PATH, L'\0');
  DWORD length = 0;
  while ((length = GetModuleFileNameW(nullptr, executable.data(), static_cast<DWORD>(executable.size()))) ==
         executable.size()) {
    executable.resize(executable.size() * 2);
  }
  executable.resize(length);
  return std::filesystem::path(executable).parent_path() / ECRANS_DATA_SUBDIR;
}
