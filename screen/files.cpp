// Data files on drive C: path resolution, the open-file table, line files and word files.
#include "files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <vector>

#include "beneath.h"
#include "failure.h"

OpenFile::~OpenFile() {
  if (descriptor >= 0) close(descriptor);
}

namespace {

constexpr char end_of_text = 26;

bool valid_number(int file_number) { return file_number >= 1 && file_number <= 255; }

// The open file under a number; Failure "Bad file name or number" when the number is invalid or free.
OpenFile& open_file(FileTable& files, int file_number) {
  if (!valid_number(file_number) || !files.open[file_number]) fail("Bad file name or number");
  return *files.open[file_number];
}

void check_number(int file_number) {
  if (!valid_number(file_number)) fail("Bad file name or number");
}

// The names of "c:\NAME..." in order, with "." dropped and ".." taken back; Failures as resolve_drive_path.
std::vector<std::string_view> drive_names(std::string_view path) {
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
  return names;
}

// A descriptor closed when it goes out of scope.
struct Descriptor {
  int value;
  explicit Descriptor(int value) : value(value) {}
  Descriptor(const Descriptor&) = delete;
  Descriptor& operator=(const Descriptor&) = delete;
  ~Descriptor() {
    if (value >= 0) close(value);
  }
};

// A data path on its way to being opened: the drive directory's descriptor, the names below it
// joined with '/', and the whole path on this machine for failure details.
struct DrivePath {
  Descriptor directory;
  std::string relative;
  std::filesystem::path full;
};

// Opens the drive directory for resolving `path` beneath it. Failures: those of resolve_drive_path,
// and "Path not found" (no such directory), "Too many files" or "Path/File access error" for the
// drive directory itself.
DrivePath locate(const FileTable& files, std::string_view path) {
  std::string relative;
  std::filesystem::path full = files.drive_c;
  for (const std::string_view name : drive_names(path)) {
    relative.append(relative.empty() ? "" : "/").append(name);
    full /= name;
  }
  if (relative.empty()) relative.push_back('.');
  const int directory = open_directory(files.drive_c);
  if (directory < 0) {
    const int error = errno;
    if (error == ENOENT || error == ENOTDIR) fail_on_path("Path not found", files.drive_c, "no such directory");
    if (error == EMFILE || error == ENFILE) fail_on_path("Too many files", files.drive_c, "no free file handle");
    fail_on_path("Path/File access error", files.drive_c, std::strerror(error));
  }
  return {Descriptor(directory), std::move(relative), std::move(full)};
}

// Ends the program with the message for a failed open of the path (errno `error`): a missing file
// counts as `missing` only when its directory can be reached beneath the drive directory.
[[noreturn]] void fail_open(const DrivePath& path, int error, const char* missing = "File not found",
                            const char* detail = "no such file") {
  if (error == ENOENT || error == ENOTDIR) {
    const size_t separator = path.relative.find_last_of('/');
    const std::string parent = separator == std::string::npos ? "." : path.relative.substr(0, separator);
    const Descriptor directory(open_beneath(path.directory.value, parent.c_str(), O_PATH | O_DIRECTORY));
    if (directory.value < 0) fail_on_path("Path not found", path.full, "no such directory");
    fail_on_path(missing, path.full, detail);
  }
  if (error == EXDEV) fail_on_path("Path not found", path.full, "leads outside the data directory");
  if (error == ELOOP) fail_on_path("Path not found", path.full, "goes through a link that is not followed");
  if (error == EMFILE || error == ENFILE) fail_on_path("Too many files", path.full, "no free file handle");
  fail_on_path("Path/File access error", path.full, std::strerror(error));
}

// Opens the path beneath the drive directory without waiting for a writer of a FIFO or a device.
int open_without_blocking(const DrivePath& path, int flags, mode_t mode = 0) {
  return open_beneath(path.directory.value, path.relative.c_str(), flags | O_NONBLOCK | O_NOCTTY, mode);
}

// Binds a newly opened descriptor to the file number, keeping it only when it is a regular file;
// Failure "Path/File access error" for anything else (a FIFO, a device, a directory).
void bind_regular_file(FileTable& files, int file_number, OpenFile::Kind kind, const DrivePath& path,
                       int descriptor) {
  auto file = std::make_unique<OpenFile>(kind, path.full);
  file->descriptor = descriptor;
  struct stat status {};
  if (fstat(descriptor, &status) != 0) fail_on_path("Path/File access error", path.full, std::strerror(errno));
  if (!S_ISREG(status.st_mode)) fail_on_path("Path/File access error", path.full, "not a regular file");
  // A regular file never waits; reads go on as usual.
  clear_nonblocking(descriptor);
  files.open[file_number] = std::move(file);
}

// Whether a byte is left at the read position of a line file, reading the next block when the last
// one is used up; Failure "Path/File access error" when the file cannot be read.
bool byte_left(OpenFile& file) {
  while (file.position == file.block.size() && !file.ended) {
    file.block.resize(line_block_size);
    file.position = 0;
    ssize_t count;
    do {
      count = read(file.descriptor, file.block.data(), line_block_size);
    } while (count < 0 && errno == EINTR);
    if (count < 0) fail_on_path("Path/File access error", file.path, std::strerror(errno));
    file.block.resize(static_cast<size_t>(count));
    file.ended = count == 0;
    // Nothing from the first end-of-text mark on can be read.
    if (const size_t mark = file.block.find(end_of_text); mark != std::string::npos) {
      file.block.resize(mark);
      file.ended = true;
    }
  }
  return file.position < file.block.size();
}

}  // namespace

std::filesystem::path resolve_drive_path(const std::filesystem::path& drive_c, std::string_view path) {
  std::filesystem::path resolved = drive_c;
  for (const std::string_view name : drive_names(path)) resolved /= name;
  return resolved;
}

void open_lines(FileTable& files, std::string_view path, int file_number) {
  check_number(file_number);
  const DrivePath located = locate(files, path);
  const int descriptor = open_without_blocking(located, O_RDONLY);
  if (descriptor < 0) fail_open(located, errno);
  bind_regular_file(files, file_number, OpenFile::Kind::lines, located, descriptor);
}

std::string read_line(FileTable& files, int file_number) {
  OpenFile& file = open_file(files, file_number);
  if (file.kind != OpenFile::Kind::lines) fail("Bad file mode");
  if (!byte_left(file)) fail("Input past end of file");
  std::string line;
  // Characters of the line read so far, skipped zero bytes included: a file of zero bytes (a sparse
  // one, say) is one endless line and must meet the bound as soon as any other would.
  size_t taken = 0;
  while (byte_left(file)) {
    // The characters up to the next carriage return or zero byte go into the line at once.
    const std::string_view rest = std::string_view(file.block).substr(file.position);
    const auto stopper = std::find_if(rest.begin(), rest.end(), [](char c) { return c == '\r' || c == '\0'; });
    const size_t stop = stopper == rest.end() ? std::string_view::npos : static_cast<size_t>(stopper - rest.begin());
    const std::string_view piece = rest.substr(0, stop);
    taken += piece.size() + (stop != std::string_view::npos && rest[stop] == '\0' ? 1 : 0);
    if (taken > longest_line)
      fail_on_path("Out of memory", file.path, "a line longer than " + std::to_string(longest_line) + " characters");
    line += piece;
    file.position += piece.size();
    if (stop == std::string_view::npos) continue;
    const bool line_end = rest[stop] == '\r';
    ++file.position;  // a zero byte is skipped and not stored
    if (line_end) {
      if (byte_left(file) && file.block[file.position] == '\n') ++file.position;
      break;
    }
  }
  return line;
}

int16_t lines_at_end(FileTable& files, int file_number) {
  OpenFile& file = open_file(files, file_number);
  if (file.kind != OpenFile::Kind::lines) fail("Bad file mode");
  return byte_left(file) ? 0 : -1;
}

void open_words(FileTable& files, std::string_view path, int file_number) {
  check_number(file_number);
  const DrivePath located = locate(files, path);
  int descriptor = open_without_blocking(located, O_RDWR);
  if (descriptor < 0 && errno == ENOENT) {
    // Created empty where it is missing, beneath the drive directory: never through a link out of it.
    // A folder that exists but takes no new file (a pseudo file system) is an access error, as the
    // file is neither opened nor created; "File not found" belongs to line files alone.
    descriptor = open_without_blocking(located, O_RDWR | O_CREAT, 0666);
    if (descriptor < 0) fail_open(located, errno, "Path/File access error", "cannot be created");
  } else if (descriptor < 0 && (errno == EACCES || errno == EROFS || errno == EPERM)) {
    // The records are only ever read, so a file that may not be written is opened for reading alone.
    descriptor = open_without_blocking(located, O_RDONLY);
  }
  if (descriptor < 0) fail_open(located, errno);
  bind_regular_file(files, file_number, OpenFile::Kind::words, located, descriptor);
}

int16_t read_word(FileTable& files, int file_number, int32_t record) {
  const OpenFile& file = open_file(files, file_number);
  if (file.kind != OpenFile::Kind::words) fail("Bad file mode");
  if (record <= 0) fail("Bad record number");
  // Bytes past the end of the file read as 0.
  unsigned char bytes[2] = {0, 0};
  const off_t offset = static_cast<off_t>(record - 1) * 2;
  if (read_at(file.descriptor, bytes, 2, offset) < 0)
    fail_on_path("Path/File access error", file.path, std::strerror(errno));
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
    const ssize_t got = read_at(file.descriptor, bytes.data() + filled, addressable - filled, static_cast<off_t>(filled));
    if (got < 0) fail_on_path("Path/File access error", file.path, std::strerror(errno));
    if (got == 0) break;
    filled += static_cast<size_t>(got);
  }
  bytes.resize(filled);
  return WordRecords(std::move(bytes));
}

void close_file(FileTable& files) {
  for (auto& file : files.open) file.reset();
}
