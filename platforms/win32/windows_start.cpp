// The system's side of the programs' entry on Windows: the running file's name and the settings box.
#include <cwchar>

#include "windows_names.h"
#include "windows_start.h"

// After the library's headers: <windows.h> declares a function named as the library's open file.
#include <windows.h>

bool runs_as_screen_saver_file() {
  const std::optional<std::filesystem::path> executable = executable_path();
  return executable && _wcsicmp(executable->extension().c_str(), L".scr") == 0;
}

void show_saver_settings(const std::string& program_name, unsigned long owner) {
  const std::wstring title = utf16_of(program_name);
  const std::wstring text = title + L" has nothing to set.";
  HWND owner_window = reinterpret_cast<HWND>(static_cast<uintptr_t>(owner));
  if (owner_window != nullptr && !IsWindow(owner_window)) owner_window = nullptr;
  MessageBoxW(owner_window, text.c_str(), title.c_str(), MB_OK | MB_ICONINFORMATION);
}

