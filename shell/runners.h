// The runners: a program body on a platform, as a process in a window, on Windows, in a web page or as a
// simulated run.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "machine.h"
#include "simulated_platform.h"
#include "window_platform.h"

// Runs a program in its window with the default drive C and returns its exit status (0 or 255); in a
// screen saver's window, and with --loop, the body starts again each time it ends by itself. First
// holds the standard descriptors open and makes SIGTERM and SIGINT end the process (0, or 255 after a
// failure's report). A command line that is refused (see read_command_line) gives its one line on
// standard error and status 2, --help and --version their text on standard output and status 0,
// --list-displays the monitors (255 without a display), all before any window opens.
int run_in_window(const std::string& program_name, ProgramBody body, WindowIcon icon,
                  std::vector<std::string> arguments);

// Runs a program started on Windows with its arguments and returns its exit status: /s and /p as
// read_saver_command says them, through run_in_window (0 or 255; 2 with one line on standard error
// for refused arguments, before any window); /c, and a screen saver file started without arguments,
// show the settings' message box and give 0. The window's icons are the executable's icon resource.
int run_on_windows(const std::string& program_name, ProgramBody body, std::vector<std::string> arguments);

// The line the resting screen of a page shows, dimmed, in the middle of the screen, at this text row
// and first column (counted from 1).
inline constexpr std::string_view restart_prompt = "press a key to start again";
inline constexpr int restart_prompt_row = 15;
inline constexpr int restart_prompt_column = 28;

// How long a looping page shows its pause line after an end by a key, a tap or a failure before it
// starts the program again by itself, and that line, dimmed, in the restart prompt's row at this
// first column (counted from 1).
inline constexpr int loop_restart_pause_seconds = 10;
inline constexpr std::string_view loop_pause_prompt = "starts again in 10 seconds; a key keeps it stopped";
inline constexpr int loop_pause_prompt_column = 16;

// How a page runs its program, from the options of the page's address.
struct PageOptions {
  bool loop = false;  // the program's own end starts it again at once; any other end after a pause
};

// Runs the body on the platform with drive C at `drive_c`, as a page does: whenever it ends (by
// itself, by its key or after a failure's report) shows the restart prompt and runs it anew on the
// next key. With `loop`, an end by itself (no keystroke taken since the program last waited) runs it
// anew at once, and any other end shows the pause line for loop_restart_pause_seconds and then runs
// it anew, unless a key comes during that pause: then the restart prompt shows until the next key. Returns only
// when the platform cannot be opened, with status 255.
int run_in_page(Platform& platform, const std::string& program_name, ProgramBody body,
                const std::filesystem::path& drive_c, PageOptions options = {});

// Runs the body in the web page's canvas with the page's drive C, as run_in_page does; returns 255 when
// the page has no canvas.
int run_in_web_page(const std::string& program_name, ProgramBody body);

// The result of running a program on the simulated platform.
struct SimulatedRun {
  bool ended;        // false: still running when the clock reached `until`
  RunOutcome outcome;
  TimeOfDay at;      // the simulated time when the run stopped
  Frame frame;       // the picture at that time
};

// Runs a program body from `start` until it ends or the clock reaches `until`.
SimulatedRun run_simulated(ProgramBody body, const std::string& program_name,
                           const std::filesystem::path& drive_c, TimeOfDay start, TimeOfDay until,
                           std::vector<ScriptedKey> keys = {});
