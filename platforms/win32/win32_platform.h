// The Win32 window platform's one class: the program's own window, the screen saver's windows on
// every monitor or the preview, the messages of those windows and the waits between the passes. Its
// members are defined by what they serve: win32_platform.cpp (opening, waits, presents, messages),
// own_window.cpp, saver.cpp and preview.cpp.
#pragma once

#include <windows.h>

#include <deque>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "bitmap.h"
#include "common/drift_place.h"
#include "keys.h"
#include "launch.h"
#include "window_platform.h"

class Win32WindowPlatform : public WindowPlatform {
 public:
  // A platform for the launch, not yet open; the icon comes from the executable's resources.
  explicit Win32WindowPlatform(const Launch& launch) : launch_(launch) {}
  ~Win32WindowPlatform() override;

  // Opens the program's own window, the screen saver's windows or the preview; once open, they stay
  // for the screen saver's next run. Failure for a refused setting, a preview window that is not
  // there, and "No display could be opened (...)".
  void open(std::string_view title) override;
  bool is_open() const override { return !views_.empty(); }
  bool is_interactive() const override { return true; }
  bool runs_again() const override { return (launch_.mode != Mode::window || launch_.loop) && !closed_; }
  TimeOfDay read_clock() override;
  std::optional<std::string> take_key() override;
  void wait_briefly(const Frame& frame) override;
  void wait_for_any_key(const Frame& frame) override;
  void present(const Frame& frame) override;

 private:
  // win32_platform.cpp
  void register_class();
  HWND create_window(DWORD extended_style, DWORD style, const RECT& place, HWND parent);
  void wait_for_messages(DWORD timeout);
  DWORD until_next_move() const;
  void refresh(const Frame& frame);
  void walk();
  [[noreturn]] void close();
  View* view_of(HWND window);
  void end_saver();
  LRESULT handle(HWND window, UINT message, WPARAM parameter, LPARAM detail);
  static LRESULT CALLBACK window_procedure(HWND window, UINT message, WPARAM parameter, LPARAM detail);

  // own_window.cpp
  void open_own_window();
  void set_fullscreen(bool on);
  std::optional<LRESULT> handle_own_window(HWND window, UINT message, WPARAM parameter, LPARAM detail);

  // saver.cpp
  void open_saver_windows();
  void cover_monitors();
  std::optional<LRESULT> handle_saver(HWND window, UINT message, WPARAM parameter, LPARAM detail);

  // preview.cpp
  void open_preview();

  const Launch launch_;
  std::optional<TimeOfDay> clock_;  // the held clock of a test
  std::wstring title_;
  std::vector<View> views_;  // the own window, each monitor's screen saver window, or the preview
  DriftClock drift_;         // the walk of a drifting picture, from when the windows opened
  std::optional<int64_t> drift_step_;  // the walk's step the views are placed at
  bool fullscreen_ = false;
  WINDOWPLACEMENT windowed_placement_{};  // the own window's place before full screen
  std::optional<POINT> pointer_start_;    // where the screen saver first saw the pointer
  RECT covered_screen_{};                 // the rectangle around the monitors the screen saver covers
  bool monitors_changed_ = false;  // the screen saver's monitors are to be covered again
  bool ending_ = false;    // a window was closed or destroyed, or the screen saver was ended
  bool closed_ = false;    // the program ends for good: no next run of a screen saver
  bool answered_ = false;  // a screen saver's input answered the report
  Frame shown_;            // the frame as last presented
  bool full_present_needed_ = true;
  std::deque<std::string> keys_;
  TypedCharacters typed_;
};
