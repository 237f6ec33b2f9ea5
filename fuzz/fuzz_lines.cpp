// Fuzz target: the line-file reader on arbitrary bytes, read to the end as the programs read it.
//
// Input: the whole file. It is opened with open_lines and read while lines_at_end is 0; no call of
// that loop may fail, and one read_line more must fail with "Input past end of file". The number of
// lines and of their characters must match a count of the line ends, line feeds and zero bytes. Every
// read_line consumes at least one byte, so the loop is bounded by the file's size; it is counted to
// make a reader that stops advancing a finding rather than a hang.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "allowed_failure.h"
#include "files.h"
#include "scratch_drive.h"

namespace {

// What reading `text` to the end must give: the number of lines and of characters in them.
struct Expected {
  size_t lines = 0, characters = 0;
};

Expected count_lines(std::string_view text) {
  Expected expected;
  bool line_open = false;
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '\r') {
      ++expected.lines;
      line_open = false;
      if (i + 1 < text.size() && text[i + 1] == '\n') ++i;  // the line feed of the line end
    } else {
      line_open = true;
      if (text[i] != '\0') ++expected.characters;
    }
  }
  if (line_open) ++expected.lines;
  return expected;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  write_scratch_file("lines.txt", data, size);
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  // Nothing from the first end-of-text mark on can be read.
  const size_t readable = std::min(bytes.find('\x1a'), size);
  const Expected expected = count_lines(bytes.substr(0, readable));

  FileTable files(scratch_drive());
  open_lines(files, "c:\\lines.txt", 1);
  size_t lines = 0, line_bytes = 0;
  while (lines_at_end(files, 1) == 0) {
    expect(++lines <= readable);
    const std::string line = read_line(files, 1);
    // A line comes back without its carriage return, its skipped zero bytes or any end-of-text mark.
    expect(line.find_first_of(std::string_view("\r\0\x1a", 3)) == std::string::npos);
    line_bytes += line.size();
  }
  expect(lines == expected.lines && line_bytes == expected.characters);
  expect(lines_at_end(files, 1) == -1);
  try {
    read_line(files, 1);
    __builtin_trap();
  } catch (const Failure& failure) {
    expect_allowed(failure, {"Input past end of file"});
  }
  close_file(files);
  return 0;
}
