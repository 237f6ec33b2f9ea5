// The SDL2 window platform: shows the frame at an integer scale and turns key events into keystrokes.
#pragma once

#include <memory>

#include "machine.h"
#include "platform.h"

// A new window platform (not yet open). ECRANS_SCALE and ECRANS_FULLSCREEN are read when it opens.
std::unique_ptr<Platform> make_window_platform();

// Runs a program in its window with the default drive C and returns its exit status (0 or 255).
int run_in_window(const std::string& program_name, ProgramBody body);
