// Data files on drive C: line files and 2-byte-record word files under file numbers 1-255.
#pragma once

#include <array>
#include <cstdint>
#include <cstddef>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

// Line files are read in blocks of this many bytes, so that a file of any size costs the same memory.
constexpr size_t line_block_size = 4096;
// The longest line read_line takes, in characters (skipped zero bytes included); a longer one is
// "Out of memory".
constexpr size_t longest_line = size_t{1} << 20;

// One open file: its descriptor and path, and for a line file the block read last with the read
// position in it.
struct OpenFile {
  enum class Kind { lines, words } kind;
  std::filesystem::path path;  // where it lies on this machine, for failure details
  int descriptor = -1;
  std::string block;     // line file: the bytes of the file read last, cut at an end-of-text mark
  size_t position = 0;   // line file: the read position in the block
  bool ended = false;    // line file: the end of the file or an end-of-text mark has been read
  OpenFile(Kind kind, std::filesystem::path path) : kind(kind), path(std::move(path)) {}
  OpenFile(const OpenFile&) = delete;
  OpenFile& operator=(const OpenFile&) = delete;
  ~OpenFile();
};

// The open-file table and the directory that stands for drive C.
struct FileTable {
  explicit FileTable(std::filesystem::path drive_c) : drive_c(std::move(drive_c)) {}
  std::filesystem::path drive_c;
  std::array<std::unique_ptr<OpenFile>, 256> open{};
};

// Maps "c:\NAME" (backslashes as separators) into the drive directory by its names alone; Failure
// "Path not found" for another drive or a name path that would lead outside the directory, "Bad file
// name or number" for an empty name. Links are resolved, beneath the directory, only when opening.
std::filesystem::path resolve_drive_path(const std::filesystem::path& drive_c, std::string_view path);

// Opens an existing regular file beneath the drive directory for reading lines; it stays open until
// close_file. Failures: "File not found", "Path not found" (also for a link that leads out of the
// directory), "Too many files", "Path/File access error" (also for anything but a regular file, such
// as a FIFO or a device), "Bad file name or number"; each open failure names the path in its detail.
void open_lines(FileTable& files, std::string_view path, int file_number);
// The next line without its line end; Failure "Input past end of file" when nothing is left,
// "Out of memory" for a line of more than longest_line characters, "Path/File access error" when the
// file cannot be read, "Bad file mode" on a word file.
std::string read_line(FileTable& files, int file_number);
// -1 when nothing more can be read, else 0; Failures "Bad file mode" on a word file,
// "Path/File access error" when the file cannot be read.
int16_t lines_at_end(FileTable& files, int file_number);
// Opens (creating it empty, beneath the drive directory, when missing) a regular file of 2-byte
// records; a file that may not be written is opened for reading only. Failures as open_lines, but a
// missing file is no error.
void open_words(FileTable& files, std::string_view path, int file_number);
// The signed 16-bit little-endian record r (from 1); bytes past the end read 0.
// Failures: "Bad record number" for r <= 0, "Bad file mode" on a line file.
int16_t read_word(FileTable& files, int file_number, int32_t record);
// Records 1 to 32767 of a word file, all read at once: for a caller that reads many records in one
// step and wants one read of the file instead of one per record.
class WordRecords {
 public:
  explicit WordRecords(std::string bytes) : bytes_(std::move(bytes)) {}
  // Record r as read_word gives it: Failure "Bad record number" for r <= 0; bytes past the end read 0.
  int16_t at(int16_t record) const;

 private:
  std::string bytes_;
};
// The word file's records as they are now. Failures as read_word, but for the record number.
WordRecords read_word_records(FileTable& files, int file_number);

// Closes every open file.
void close_file(FileTable& files);
