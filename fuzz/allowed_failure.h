// Checks that a failure a fuzz target caught carries one of the messages that target may end with.
#pragma once

#include <initializer_list>
#include <string_view>

#include "failure.h"

// Traps (a finding for the fuzzer) unless the failure's message is one of `allowed`.
inline void expect_allowed(const Failure& failure, std::initializer_list<std::string_view> allowed) {
  for (const std::string_view message : allowed) {
    if (failure.message == message) return;
  }
  __builtin_trap();
}

// Traps unless `holds`: a property the code under test must keep on every input.
inline void expect(bool holds) {
  if (!holds) __builtin_trap();
}
