// UTF-16 text and the running file's path with the Win32 calls.
#include "windows_names.h"

// After the library's headers: <windows.h> declares a function named as the library's open file.
#include <windows.h>

std::wstring utf16_of(std::string_view utf8) {
  if (utf8.empty()) return {};
  const int count = MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, utf8.data(), static_cast<int>(utf8.size()),
                                        nullptr, 0);
  if (count <= 0) return {};
  std::wstring text(static_cast<size_t>(count), L'\0');
  MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, utf8.data(), static_cast<int>(utf8.size()), text.data(), count);
  return text;
}

std::optional<std::filesystem::path> executable_path() {
  // The system cuts the name to the room given and says so only by filling it: the room doubles
  // until the name fits.
  std::wstring name(256, L'\0');
  for (;;) {
    const DWORD length = GetModuleFileNameW(nullptr, name.data(), static_cast<DWORD>(name.size()));
    if (length == 0) return std::nullopt;
    if (length < name.size()) {
      name.resize(length);
      return name;
    }
    name.resize(name.size() * 2);
  }
}
