# The screen library's sources, relative to screen/, for the native build and the web build alike;
# each build adds its own way of opening files beneath drive C, its platforms and the text font.
set(ECRANS_SCREEN_SOURCES
    arithmetic.cpp beneath.cpp clock.cpp drift.cpp drift_place.cpp failure.cpp files.cpp frame.cpp keymap.cpp
    key_noting_platform.cpp machine.cpp
    pen.cpp process_start.cpp random.cpp real_clock.cpp run_in_page.cpp screen.cpp text.cpp web_keys.cpp
    window_settings.cpp
    platforms/simulated.cpp)
