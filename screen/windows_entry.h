// The programs' entry on Windows: the command line Windows starts a screen saver with, else the
// window runner's.
#pragma once

#include <string>
#include <vector>

#include "machine.h"

// Runs a program started on Windows with its arguments and returns its exit status: /s and /p as
// read_saver_command says them, through run_in_window (0 or 255; 2 with one line on standard error
// for refused arguments, before any window); /c, and a screen saver file started without arguments,
// show the settings' message box and give 0. The window's icons are the executable's icon resource.
int run_on_windows(const std::string& program_name, ProgramBody body, std::vector<std::string> arguments);
