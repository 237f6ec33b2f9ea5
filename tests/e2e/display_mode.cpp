// For the Windows tests: changes a monitor's mode as a program of the system would, so that every
// window hears of it (WM_DISPLAYCHANGE). Usage: display_mode DEVICE WIDTH HEIGHT, DEVICE as Windows
// names monitors (\\.\DISPLAY2); status 0 once the mode is set, 1 when the system refuses it, 2 for
// another command line.
#include <windows.h>

#include <cstdio>
#include <cwchar>

int wmain(int argc, wchar_t** argv) {
  if (argc != 4) {
    std::fprintf(stderr, "usage: display_mode DEVICE WIDTH HEIGHT\n");
    return 2;
  }
  DEVMODEW mode{};
  mode.dmSize = sizeof mode;
  mode.dmPelsWidth = static_cast<DWORD>(std::wcstoul(argv[2], nullptr, 10));
  mode.dmPelsHeight = static_cast<DWORD>(std::wcstoul(argv[3], nullptr, 10));
  mode.dmFields = DM_PELSWIDTH | DM_PELSHEIGHT;
  // For this session only: the mode is not kept for the next start of the system.
  const LONG result = ChangeDisplaySettingsExW(argv[1], &mode, nullptr, CDS_FULLSCREEN, nullptr);
  if (result != DISP_CHANGE_SUCCESSFUL) {
    std::fprintf(stderr, "display_mode: the system refused %lux%lu (%ld)\n", mode.dmPelsWidth, mode.dmPelsHeight, result);
    return 1;
  }
  return 0;
}
