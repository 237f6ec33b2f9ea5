// The programs' entry on Windows: a screen saver's command line read, its settings shown, else the
// window runner.
#include <array>
#include <cstdio>
#include <cwchar>

#include "process_start.h"
#include "runners.h"
#include "saver_command.h"
#include "windows_entry.h"

// After the library's headers: <windows.h> declares a function named as the library's open file.
#include <windows.h>

namespace {

// Whether the running file is a screen saver (.scr), which Windows starts without arguments for its
// settings.
bool runs_as_screen_saver_file() {
  std::array<wchar_t, MAX_PATH> name{};
  const DWORD length = GetModuleFileNameW(nullptr, name.data(), MAX_PATH);
  return length > 4 && length < MAX_PATH && _wcsicmp(name.data() + length - 4, L".scr") == 0;
}

// The screen saver's settings: a message box over the window `owner` (0: none) that says there is
// nothing to set, until it is answered.
void show_saver_settings(const std::string& program_name, unsigned long owner) {
  const std::wstring title(program_name.begin(), program_name.end());
  const std::wstring text = title + L" has nothing to set.";
  HWND owner_window = reinterpret_cast<HWND>(static_cast<uintptr_t>(owner));
  if (owner_window != nullptr && !IsWindow(owner_window)) owner_window = nullptr;
  MessageBoxW(owner_window, text.c_str(), title.c_str(), MB_OK | MB_ICONINFORMATION);
}

}  // namespace

int run_on_windows(const std::string& program_name, ProgramBody body, std::vector<std::string> arguments) {
  prepare_standard_streams();
  const SaverCommand command = read_saver_command(arguments, runs_as_screen_saver_file());
  if (!command.refusal.empty()) {
    std::fprintf(stderr, "%s\n", command.refusal.c_str());
    return 2;
  }
  if (command.kind == SaverCommand::Kind::settings) {
    show_saver_settings(program_name, command.owner);
    return 0;
  }
  return run_in_window(program_name, body, WindowIcon{}, command.arguments);
}
