// Scratch drives: fresh directories under the temporary directory, and the fuzz targets' one per process.
#include "scratch_drive.h"

#include <cstdio>
#include <cstdlib>
#include <string>
#include <system_error>

namespace {

[[noreturn]] void abort_with(const char* what, const std::filesystem::path& path) {
  std::fprintf(stderr, "scratch drive: cannot %s %s\n", what, path.c_str());
  std::abort();
}

}  // namespace

ScratchDrive::ScratchDrive() {
  std::string pattern = (std::filesystem::temp_directory_path() / "ecrans-drive-XXXXXX").string();
  // mkdtemp replaces the X's in place, so pattern holds the real directory name afterwards.
  if (mkdtemp(pattern.data()) == nullptr) abort_with("make", pattern);
  path_ = pattern;
}

ScratchDrive::~ScratchDrive() {
  // With an error_code, remove_all reports a failed removal there instead of throwing a filesystem
  // error out of the destructor.
  std::error_code ignored;
  std::filesystem::remove_all(path_, ignored);
}

void ScratchDrive::write(std::string_view name, std::string_view bytes) const {
  const std::filesystem::path path = path_ / name;
  std::FILE* file = std::fopen(path.c_str(), "wb");
  if (file == nullptr) abort_with("open", path);
  // Empty bytes skip fwrite, as their data pointer may be null; opening with "wb" has already
  // emptied the file.
  const bool written = bytes.empty() || std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
  // fclose comes first so that the file is closed even after a short write, and because buffered
  // bytes may fail only when flushed here.
  if (std::fclose(file) != 0 || !written) abort_with("write", path);
}

namespace {

const ScratchDrive& process_drive() {
  static const ScratchDrive drive;
  return drive;
}

}  // namespace

const std::filesystem::path& scratch_drive() { return process_drive().path(); }

void write_scratch_file(std::string_view name, const uint8_t* data, size_t size) {
  process_drive().write(name, std::string_view(reinterpret_cast<const char*>(data), size));
}
