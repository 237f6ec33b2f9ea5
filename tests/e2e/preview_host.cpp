// For the Windows tests: a small window standing for the screen saver settings' preview, at a known
// place, with the screen saver given on the command line running in it as Windows runs a preview.
// Usage: preview_host SAVER.scr X Y WIDTH HEIGHT CLOSE_FILE [SWITCH]: the saver is started with
// SWITCH (default /p) and the window's number, after a space or, when SWITCH ends with ':', joined
// to it. It prints "preview WIDTHxHEIGHT at X,Y"
// once the saver is started and "saver window WIDTHxHEIGHT" once the saver's window is in it; it
// closes its window once CLOSE_FILE exists, and once the saver has ended it prints "saver ended with
// status N" and ends with that status (255 when the saver cannot start).
#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

constexpr UINT_PTR check_timer = 1;  // the timer that looks for the saver's window and the file
const wchar_t* close_file = nullptr;
bool child_seen = false;

LRESULT CALLBACK procedure(HWND window, UINT message, WPARAM parameter, LPARAM detail) {
  switch (message) {
    case WM_PAINT: {
      PAINTSTRUCT paint;
      BeginPaint(window, &paint);
      EndPaint(window, &paint);
      return 0;
    }
    case WM_TIMER:
      if (const HWND child = GetWindow(window, GW_CHILD); child != nullptr && !child_seen) {
        RECT client;
        GetClientRect(child, &client);
        std::printf("saver window %ldx%ld\n", client.right, client.bottom);
        std::fflush(stdout);
        child_seen = true;
      }
      if (GetFileAttributesW(close_file) != INVALID_FILE_ATTRIBUTES) {
        KillTimer(window, check_timer);
        DestroyWindow(window);
      }
      return 0;
    default:
      return DefWindowProcW(window, message, parameter, detail);
  }
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
  if (argc != 7 && argc != 8) {
    std::fprintf(stderr, "usage: preview_host SAVER.scr X Y WIDTH HEIGHT CLOSE_FILE [SWITCH]\n");
    return 2;
  }
  close_file = argv[6];
  const int x = _wtoi(argv[2]), y = _wtoi(argv[3]), width = _wtoi(argv[4]), height = _wtoi(argv[5]);
  WNDCLASSW window_class{};
  window_class.lpfnWndProc = procedure;
  window_class.hInstance = GetModuleHandleW(nullptr);
  window_class.lpszClassName = L"preview_host";
  RegisterClassW(&window_class);
  const HWND window = CreateWindowExW(0, L"preview_host", L"preview", WS_POPUP | WS_VISIBLE, x, y,
                                      width, height, nullptr, nullptr, window_class.hInstance, nullptr);
  if (window == nullptr) return 255;
  const std::wstring saver_switch = argc == 8 ? argv[7] : L"/p";
  const std::wstring separator = saver_switch.ends_with(L':') ? L"" : L" ";
  std::wstring command = L"\"" + std::wstring(argv[1]) + L"\" " + saver_switch + separator +
                         std::to_wstring(reinterpret_cast<uintptr_t>(window));
  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  PROCESS_INFORMATION saver{};
  if (!CreateProcessW(nullptr, command.data(), nullptr, nullptr, TRUE, 0, nullptr, nullptr, &startup, &saver)) {
    std::printf("saver ended with status 255\n");
    return 255;
  }
  std::printf("preview %dx%d at %d,%d\n", width, height, x, y);
  std::fflush(stdout);
  SetTimer(window, check_timer, 50, nullptr);
  // The messages of the window until the saver has ended (it ends when its window goes with ours).
  for (;;) {
    const DWORD woke = MsgWaitForMultipleObjects(1, &saver.hProcess, FALSE, INFINITE, QS_ALLINPUT);
    if (woke == WAIT_OBJECT_0) break;
    MSG message;
    while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) DispatchMessageW(&message);
  }
  DWORD status = 255;
  GetExitCodeProcess(saver.hProcess, &status);
  std::printf("saver ended with status %lu\n", status);
  std::fflush(stdout);
  return static_cast<int>(status);
}
