// Fresh directories standing for drive C (or holding a test's output), removed when they go.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string_view>

// A new empty directory under the temporary directory ($TMPDIR), removed with everything in it when
// the ScratchDrive goes; the process aborts when the directory cannot be made.
class ScratchDrive {
 public:
  ScratchDrive();
  ~ScratchDrive();
  ScratchDrive(const ScratchDrive&) = delete;
  ScratchDrive& operator=(const ScratchDrive&) = delete;

  const std::filesystem::path& path() const { return path_; }
  // Replaces the file `name` of the drive with exactly these bytes; the process aborts when it cannot.
  void write(std::string_view name, std::string_view bytes) const;

 private:
  std::filesystem::path path_;
};

// The one scratch drive of a fuzz target's process, made on first use. libFuzzer may end its process
// without running exit handlers, so the directory can stay behind: run_all.sh points $TMPDIR into the
// build directory, where each run starts afresh.
const std::filesystem::path& scratch_drive();

// Replaces the file `name` of the process's scratch drive with exactly these bytes.
void write_scratch_file(std::string_view name, const uint8_t* data, size_t size);
