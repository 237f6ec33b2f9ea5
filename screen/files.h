// Data files on drive C: line files and 2-byte-record word files under file numbers 1-255.
#pragma once

#include <array>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

// One open file: a line file held in memory with its read position, or a word file's handle.
struct OpenFile {
  enum class Kind { lines, words } kind;
  std::string text;       // line file: the bytes up to the first byte 26
  size_t position = 0;    // line file: the read position
  std::FILE* handle = nullptr;  // word file
  ~OpenFile();
};

// The open-file table and the directory that stands for drive C.
struct FileTable {
  explicit FileTable(std::filesystem::path drive_c) : drive_c(std::move(drive_c)) {}
  std::filesystem::path drive_c;
  std::array<std::unique_ptr<OpenFile>, 256> open{};
};

// Maps "c:\NAME" (backslashes as separators) into the drive directory; Failure "Path not found"
// for another drive or a path that would lead outside the directory, "Bad file name or number" for an empty name.
std::filesystem::path resolve_drive_path(const std::filesystem::path& drive_c, std::string_view path);

// Opens an existing file for reading lines. Failures: "File not found", "Path not found",
// "Too many files", "Path/File access error", "Bad file name or number".
void open_lines(FileTable& files, std::string_view path, int file_number);
// The next line without its line end; Failure "Input past end of file" when nothing is left,
// "Bad file mode" on a word file.
std::string read_line(FileTable& files, int file_number);
// -1 when nothing more can be read, else 0; Failure "Bad file mode" on a word file.
int16_t lines_at_end(FileTable& files, int file_number);
// Opens (creating it empty when missing) a file of 2-byte records; a file that may not be written
// is opened for reading only. Failures as open_lines, but a missing file is no error.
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
