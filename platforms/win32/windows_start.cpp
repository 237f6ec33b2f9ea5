// The system's side of the programs' entry on Windows: the running file's name and the settings box.
#include <array>
#include <cwchar>

#include "windows_start.h"

// After the library's headers: <windows.h> declares a function named as the library's open file.
#include <windows.h>

bool runs_as_screen_saver_file() {
  std::array<wchar_t, MAX_PATH> name{};
  const DWORD length = GetModuleFileNameW(nullptr, name.data(), MAX_PATH);
  return length > 4 && length < MAX_PATH && _wcsicmp(name.data() + length - 4, L".scr") == 0;
}

void show_saver_settings(const std::string& program_name, unsigned long owner) {
  const std::wstring title(program_name.begin(), program_name.end());
  const std::wstring text = title + L" has nothing to set.";
  HWND owner_window = reinterpret_cast<HWND>(static_cast<uintptr_t>(owner));
  if (owner_window != nullptr && !IsWindow(owner_window)) owner_window = nullptr;
  MessageBoxW(owner_window, text.c_str(), title.c_str(), MB_OK | MB_ICONINFORMATION);
}

