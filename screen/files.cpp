// Data files on drive C: path resolution, the open-file table, line files and word files.
#include "files.h"

#include <unistd.h>

#include <cerrno>
#include <vector>

#include "failure.h"

OpenFile::~OpenFile() {
  if (handle != nullptr) std::fclose(handle);
}

namespace {

constexpr char end_of_text = 26;

bool valid_number(int file_number) { return file_number >= 1 && file_number <= 255; }

// The open file under a number; Failure "Bad file name or number" when the number is invalid or free.
OpenFile& open_file(FileTable& files, int file_number) {
  if (!valid_number(file_number) || !files.open[file_number]) fail("Bad file name or number");
  return *files.open[file_number];
}

// Ends the program with the message for a failed open of `path` (errno `error`); a missing file
// counts as "File not found" only when its directory exists.
[[noreturn]] void fail_open(const std::filesystem::path& path, int error) {
  if (error == ENOENT || error == ENOTDIR) {
    std::error_code ignored;
    if (!std::filesystem::is_directory(path.parent_path(), ignored)) fail("Path not found");
    fail("File not found");
  }
  if (error == EMFILE || error == ENFILE) fail("Too many files");
  fail("Path/File access error");
}

void check_number(int file_number) {
  if (!valid_number(file_number)) fail("Bad file name or number");
}

}  // namespace

std::filesystem::path resolve_drive_path(const std::filesystem::path& drive_c, std::string_view path) {
  if (path.size() < 3 || (path[0] != 'c' && path[0] != 'C') || path[1] != ':' || path[2] != '\\')
    fail("Path not found");
  // Backslashes separate the names; "." stays and ".." goes up, but never above the drive directory.
  std::vector<std::string_view> names;
  std::string_view rest = path.substr(3);
  while (true) {
    const size_t separator = rest.find('\\');
    const std::string_view name = rest.substr(0, separator);
    const bool last = separator == std::string_view::npos;
    if (name.empty()) fail(last ? "Bad file name or number" : "Path not found");
    if (name.find_first_of(std::string_view("/\0", 2)) != std::string_view::npos) fail("Path not found");
    if (name == "..") {
      if (names.empty()) fail("Path not found");
      names.pop_back();
    } else if (name != ".") {
      names.push_back(name);
    }
    if (last) break;
    rest = rest.substr(separator + 1);
  }
  std::filesystem::path resolved = drive_c;
  for (const std::string_view name : names) resolved /= name;
  return resolved;
}

void open_lines(FileTable& files, std::string_view path, int file_number) {
  check_number(file_number);
  const std::filesystem::path resolved = resolve_drive_path(files.drive_c, path);
  std::FILE* handle = std::fopen(resolved.c_str(), "rb");
  if (handle == nullptr) fail_open(resolved, errno);
  // The whole file is read now; nothing behind the first end-of-text mark can be read.
  auto file = std::make_unique<OpenFile>();
  file->kind = OpenFile::Kind::lines;
  char buffer[4096];
  size_t count;
  while ((count = std::fread(buffer, 1, sizeof buffer, handle)) > 0) file->text.append(buffer, count);
  const bool read_failed = std::ferror(handle) != 0;
  std::fclose(handle);
  if (read_failed) fail("Path/File access error");
  if (const size_t mark = file->text.find(end_of_text); mark != std::string::npos) file->text.resize(mark);
  files.open[file_number] = std::move(file);
}

std::string read_line(FileTable& files, int file_number) {
  OpenFile& file = open_file(files, file_number);
  if (file.kind != OpenFile::Kind::lines) fail("Bad file mode");
  const std::string& text = file.text;
  if (file.position >= text.size()) fail("Input past end of file");
  std::string line;
  while (file.position < text.size()) {
    const char c = text[file.position++];
    if (c == '\r') {
      if (file.position < text.size() && text[file.position] == '\n') ++file.position;
      break;
    }
    if (c != '\0') line += c;
  }
  return line;
}

int16_t lines_at_end(FileTable& files, int file_number) {
  const OpenFile& file = open_file(files, file_number);
  if (file.kind != OpenFile::Kind::lines) fail("Bad file mode");
  return file.position >= file.text.size() ? -1 : 0;
}

void open_words(FileTable& files, std::string_view path, int file_number) {
  check_number(file_number);
  const std::filesystem::path resolved = resolve_drive_path(files.drive_c, path);
  std::FILE* handle = std::fopen(resolved.c_str(), "r+b");
  if (handle == nullptr && errno == ENOENT) {
    std::error_code ignored;
    if (!std::filesystem::is_directory(resolved.parent_path(), ignored)) fail("Path not found");
    std::FILE* created = std::fopen(resolved.c_str(), "wb");
    if (created == nullptr) fail_open(resolved, errno);
    std::fclose(created);
    handle = std::fopen(resolved.c_str(), "r+b");
  }
  // The records are only ever read, so a file that may not be written is opened for reading alone.
  if (handle == nullptr && (errno == EACCES || errno == EROFS || errno == EPERM))
    handle = std::fopen(resolved.c_str(), "rb");
  if (handle == nullptr) fail_open(resolved, errno);
  auto file = std::make_unique<OpenFile>();
  file->kind = OpenFile::Kind::words;
  file->handle = handle;
  files.open[file_number] = std::move(file);
}

int16_t read_word(FileTable& files, int file_number, int32_t record) {
  const OpenFile& file = open_file(files, file_number);
  if (file.kind != OpenFile::Kind::words) fail("Bad file mode");
  if (record <= 0) fail("Bad record number");
  // Bytes past the end of the file read as 0.
  unsigned char bytes[2] = {0, 0};
  const off_t offset = static_cast<off_t>(record - 1) * 2;
  if (pread(fileno(file.handle), bytes, 2, offset) < 0) fail("Path/File access error");
  return static_cast<int16_t>(static_cast<uint16_t>(bytes[0] | (bytes[1] << 8)));
}

int16_t WordRecords::at(int16_t record) const {
  if (record <= 0) fail("Bad record number");
  const size_t offset = static_cast<size_t>(record - 1) * 2;
  const auto byte = [&](size_t i) { return i < bytes_.size() ? static_cast<uint8_t>(bytes_[i]) : uint8_t{0}; };
  return static_cast<int16_t>(static_cast<uint16_t>(byte(offset) | (byte(offset + 1) << 8)));
}

WordRecords read_word_records(FileTable& files, int file_number) {
  const OpenFile& file = open_file(files, file_number);
  if (file.kind != OpenFile::Kind::words) fail("Bad file mode");
  constexpr size_t addressable = 32767 * 2;
  std::string bytes(addressable, '\0');
  size_t filled = 0;
  while (filled < addressable) {
    const ssize_t got = pread(fileno(file.handle), bytes.data() + filled, addressable - filled,
                              static_cast<off_t>(filled));
    if (got < 0) fail("Path/File access error");
    if (got == 0) break;
    filled += static_cast<size_t>(got);
  }
  bytes.resize(filled);
  return WordRecords(std::move(bytes));
}

void close_file(FileTable& files) {
  for (auto& file : files.open) file.reset();
}
