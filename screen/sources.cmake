# The screen library's sources, relative to screen/, for the native, web and Windows builds alike,
# and the window part's; what differs by system is chosen here, in one place. Each build adds the
# text font and links what its window part needs.
set(ECRANS_SCREEN_SOURCES
    arithmetic.cpp clock.cpp drift.cpp drift_place.cpp failure.cpp files.cpp frame.cpp keymap.cpp
    key_noting_platform.cpp machine.cpp pen.cpp random.cpp run_in_page.cpp saver_command.cpp screen.cpp
    text.cpp web_keys.cpp
    window_settings.cpp
    platforms/simulated.cpp)
# The window part: the runner with the programs' command line (read with CLI11, header-only) and the
# one table of window platforms, whose rows' factories (desktop_window.h, saver_window.h) each system
# defines its own way.
set(ECRANS_WINDOW_SOURCES run_in_window.cpp command_line.cpp platforms/window_platforms.cpp)

if(WIN32)
  # Data files beneath a held walk, drive C beside the executable, the Win32 window and screen saver
  # (both rows) with the screen saver's placement and shrinking, and the entry that reads the command
  # line Windows starts a screen saver with.
  list(APPEND ECRANS_SCREEN_SOURCES open_beneath_windows.cpp drive_c_windows.cpp windows_names.cpp process_start_windows.cpp)
  list(APPEND ECRANS_WINDOW_SOURCES platforms/windows_entry.cpp platforms/windows_window.cpp
       platforms/saver_pixels.cpp platforms/scaled_row.cpp)
else()
  list(APPEND ECRANS_SCREEN_SOURCES beneath.cpp drive_c_posix.cpp process_start.cpp real_clock.cpp)
  if(EMSCRIPTEN)
    # No kernel resolves beneath a directory there: the walk that refuses links stands in.
    list(APPEND ECRANS_SCREEN_SOURCES open_beneath_portable.cpp)
  else()
    list(APPEND ECRANS_SCREEN_SOURCES open_beneath_linux.cpp)
  endif()
  # The desktop row is the SDL window, the saver row the screen saver's plain Xlib window.
  list(APPEND ECRANS_WINDOW_SOURCES platforms/desktop_window.cpp platforms/sdl/window.cpp platforms/sdl/present.cpp
       platforms/sdl/keys.cpp platforms/x11_watch.cpp platforms/lag_log.cpp platforms/saver_window.cpp
       platforms/saver_pixels.cpp platforms/scaled_row.cpp)
endif()
