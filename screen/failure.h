// The one exception type through which every failure of a library service ends a program.
#pragma once

#include <cstdint>
#include <string>

// A failed service: its message text and the location of the failing step.
struct Failure {
  std::string message;
  uint32_t address;  // shown as two groups of four hex digits, high:low
};

// Throws Failure with the given message; the address is derived from the calling file and line.
[[noreturn]] void fail(const char* message, const char* file = __builtin_FILE(), int line = __builtin_LINE());

// Formats the report line: message, " in ", "module ", NAME padded to 8, " at address ", XXXX:XXXX.
std::string format_report(const Failure& failure, std::string_view program_name);
