// A private directory standing for drive C, in which fuzz targets write the files they read back.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string_view>

// The directory, created on first use under the temporary directory ($TMPDIR). libFuzzer ends its
// process without running exit handlers, so the directory stays behind: run_all.sh points $TMPDIR
// into the build directory, where each run starts afresh.
const std::filesystem::path& scratch_drive();

// Replaces the file `name` of the scratch drive with exactly these bytes.
void write_scratch_file(std::string_view name, const uint8_t* data, size_t size);
