// The one exception type through which every failure of a library service ends a program.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

// A failed service: its message text and the location of the failing step.
struct Failure {
  std::string message;
  uint32_t address;  // shown as two groups of four hex digits, high:low
  std::string detail;  // for standard error: the path concerned on this machine and what was wrong; may be empty
};

// Throws Failure with the given message; the address is derived from the calling file and line.
[[noreturn]] void fail(const char* message, const char* file = __builtin_FILE(), int line = __builtin_LINE());
// Throws Failure with the given message and the detail "PATH: REASON" naming the file that was tried.
[[noreturn]] void fail_on_path(const char* message, const std::filesystem::path& path, std::string_view reason,
                               const char* file = __builtin_FILE(), int line = __builtin_LINE());

// Formats the report line: message, " in ", "module ", NAME padded to 8, " at address ", XXXX:XXXX.
std::string format_report(const Failure& failure, std::string_view program_name);
