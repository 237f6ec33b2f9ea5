// Running a program in a web page: again and again, with a resting screen between the runs.
#pragma once

#include <filesystem>
#include <string>

#include "machine.h"

// The line the resting screen shows, dimmed, in the middle of the screen.
inline constexpr std::string_view restart_prompt = "press a key to start again";
// The text row and first column of the prompt (counted from 1).
inline constexpr int restart_prompt_row = 15;
inline constexpr int restart_prompt_column = 28;

// Runs the body on the platform with drive C at `drive_c`; whenever it ends (by itself, by its key or
// after a failure's report) shows the restart prompt and runs it anew on the next key. Returns only
// when the platform cannot be opened, with status 255.
int run_in_page(Platform& platform, const std::string& program_name, ProgramBody body,
                const std::filesystem::path& drive_c);
