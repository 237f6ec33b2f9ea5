// The scratch drive directory of the fuzz targets: one per process.
#include "scratch_drive.h"

#include <cstdio>
#include <cstdlib>
#include <string>

// Gives a fuzz process one directory, created by the first call, direct or through
// write_scratch_file, and kept in a static for later calls.
const std::filesystem::path& scratch_drive() {
  static const std::filesystem::path drive = [] {
    std::string pattern = (std::filesystem::temp_directory_path() / "ecrans-fuzz-XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr) __builtin_trap();
    return std::filesystem::path(pattern);
  }();
  return drive;
}

void write_scratch_file(std::string_view name, const uint8_t* data, size_t size) {
  const std::filesystem::path path = scratch_drive() / name;
  std::FILE* file = std::fopen(path.c_str(), "wb");
  if (file == nullptr) __builtin_trap();
  const bool written = size == 0 || std::fwrite(data, 1, size, file) == size;
  // The file is closed even after a short write, and a failed close traps too, since buffered
  // bytes may be written only then.
  if (std::fclose(file) != 0 || !written) __builtin_trap();
}
