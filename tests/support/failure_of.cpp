// Runs an action and gives the Failure it ends with, or its message and detail.
#include "failure_of.h"

std::optional<Failure> failure_in(const std::function<void()>& action) {
  try {
    action();
  } catch (const Failure& failure) {
    return failure;
  }
  return std::nullopt;
}

std::string failure_of(const std::function<void()>& action) {
  const std::optional<Failure> failure = failure_in(action);
  return failure ? failure->message : "no failure";
}

std::string failure_with_detail(const std::function<void()>& action) {
  const std::optional<Failure> failure = failure_in(action);
  return failure ? failure->message + " | " + failure->detail : "no failure";
}
