// Catching the one failure of the library in a test.
#pragma once

#include <functional>
#include <optional>
#include <string>

#include "failure.h"

// The Failure the action ends with, or nothing when it returns.
std::optional<Failure> failure_in(const std::function<void()>& action);
// The message of the Failure the action ends with, or "no failure" when it returns.
std::string failure_of(const std::function<void()>& action);
// The message and detail of the Failure the action ends with, as "MESSAGE | DETAIL", or "no failure".
std::string failure_with_detail(const std::function<void()>& action);
