// Raising a service failure and formatting its report line.
#include "failure.h"

#include <cctype>
#include <cstdio>
#include <string_view>

namespace {

// A stable 32-bit location for a source line (FNV-1a of the file name, mixed with the line).
uint32_t address_of(const char* file, int line) {
  // Only the file's own name counts, so that every build of the same source gives the same address.
  const std::string_view path(file);
  const std::string_view name = path.substr(path.find_last_of('/') + 1);
  uint32_t hash = 2166136261u;
  for (const char c : name) {
    hash = (hash ^ static_cast<uint8_t>(c)) * 16777619u;
  }
  return (hash & 0xFFFF0000u) | (static_cast<uint32_t>(line) & 0xFFFFu);
}

}  // namespace

void fail(const char* message, const char* file, int line) {
  throw Failure{message, address_of(file, line), {}};
}

void fail_on_path(const char* message, const std::filesystem::path& path, std::string_view reason, const char* file,
                  int line) {
  throw Failure{message, address_of(file, line), path.string() + ": " + std::string(reason)};
}

std::string format_report(const Failure& failure, std::string_view program_name) {
  std::string module;
  for (const char c : program_name) module += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  if (module.size() < 8) module.append(8 - module.size(), ' ');
  char address[16];
  std::snprintf(address, sizeof address, "%04X:%04X", failure.address >> 16, failure.address & 0xFFFFu);
  return failure.message + " in " + "module " + module + " at address " + address;
}
