// Tests of the data files: drive paths, line files, word files, file numbers and every open failure.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "failure_of.h"
#include "files.h"
#include "scratch_drive.h"

namespace fs = std::filesystem;

namespace {

// How many file descriptors the process holds.
int open_descriptors() {
  // The iterator holds a descriptor of its own while it runs, and that one is counted too. Every
  // call has this same surplus, so the tests compare two counts and do not rely on one alone.
  int count = 0;
  for ([[maybe_unused]] const auto& entry : fs::directory_iterator("/proc/self/fd")) ++count;
  return count;
}

constexpr fs::perms readable_directory = fs::perms::owner_read | fs::perms::owner_exec | fs::perms::group_read |
                                         fs::perms::group_exec | fs::perms::others_read | fs::perms::others_exec;

// Opens the scratch directory to everyone for reading, so that the unprivileged checks can reach it,
// and makes the drive folder inside it.
fs::path open_for_reading(const fs::path& root) {
  fs::permissions(root, readable_directory | fs::perms::owner_write);
  fs::create_directory(root / "drive");
  fs::permissions(root / "drive", readable_directory | fs::perms::owner_write);
  // Handing the path back lets the fixture call this from a member initialiser, so the drive
  // folder exists before the file table is built on it.
  return root;
}

// A fresh directory standing for drive C, its file table, and a helper to write fixture files into it.
class DataFiles : public ::testing::Test {
 protected:
  void write(const fs::path& relative, const std::string& bytes) {
    // The temporary stream is closed at the end of the statement, so the bytes are in the file
    // before the next call opens it. Binary mode keeps line ends as given, and an existing file is
    // cut to the new contents.
    std::ofstream(drive / relative, std::ios::binary) << bytes;
  }

  // Every line of a line file, read as the programs read it.
  std::vector<std::string> read_all_lines(const std::string& bytes) {
    // Uses number 1 and leaves it open, also when reading fails part way, so callers close the
    // table before they count on a fresh start. lines_at_end gives 0 while a line remains and -1
    // at the end.
    write("lines.txt", bytes);
    open_lines(files, "c:\\lines.txt", 1);
    std::vector<std::string> lines;
    while (lines_at_end(files, 1) == 0) lines.push_back(read_line(files, 1));
    return lines;
  }

  // Members are initialised in the order declared, and each needs the one before it: scratch
  // directory, its opened root, the drive folder, then the table. They are destroyed in reverse,
  // so the table goes before the directory beneath it.
  const ScratchDrive scratch;
  const fs::path root = open_for_reading(scratch.path());
  const fs::path drive = root / "drive";
  FileTable files{drive};
};

using LineFiles = DataFiles;
using WordFiles = DataFiles;
using FileNumbers = DataFiles;
using OpenFailures = DataFiles;

TEST(ResolveDrivePath, MapsNamesIntoTheDriveDirectory) {
  const fs::path drive = "/data/drive";
  struct Case {
    const char* path;
    const char* expected;
  };
  // The drive letter is taken in either case, while the case of the file name is kept. "." and
  // ".." are worked out in the text alone, since /data/drive need not exist: sub\..\x.txt comes to
  // x.txt directly in the drive.
  const Case cases[] = {
      {"c:\\lettres.txt", "/data/drive/lettres.txt"}, {"C:\\ARIAL.VLF", "/data/drive/ARIAL.VLF"},
      {"c:\\sub\\x.txt", "/data/drive/sub/x.txt"},    {"c:\\sub\\..\\x.txt", "/data/drive/x.txt"},
      {"c:\\.\\x.txt", "/data/drive/x.txt"},          {"c:\\a b,c.txt", "/data/drive/a b,c.txt"},
  };
  for (const Case& c : cases) EXPECT_EQ(resolve_drive_path(drive, c.path), fs::path(c.expected)) << c.path;
}

TEST(ResolveDrivePath, RefusesOtherDrivesAndPathsLeavingTheDrive) {
  struct Case {
    std::string path;
    const char* message;
  };
  const Case cases[] = {
      {"d:\\x.txt", "Path not found"},
      {"x.txt", "Path not found"},
      {"c:x.txt", "Path not found"},
      {"c:/x.txt", "Path not found"},
      {"\\x.txt", "Path not found"},
      {"", "Path not found"},
      {"c:\\..\\x.txt", "Path not found"},
      {"c:\\sub\\..\\..\\x.txt", "Path not found"},
      {"c:\\..", "Path not found"},
      {"c:\\../x.txt", "Path not found"},
      {"c:\\sub/../../x.txt", "Path not found"},
      {"c:\\/etc/passwd", "Path not found"},
      {"c:\\\\x.txt", "Path not found"},
      {std::string("c:\\x.txt\0/../y", 14), "Path not found"},
      {"c:\\", "Bad file name or number"},
      {"c:\\sub\\", "Bad file name or number"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(failure_of([&] { resolve_drive_path("/data/drive", c.path); }), c.message) << c.path;
}

TEST_F(LineFiles, SplitAtCarriageReturnsUpToTheEndOfTextMark) {
  struct Case {
    std::string bytes;
    std::vector<std::string> lines;
  };
  // A carriage return ends a line and takes one line feed directly after it along; a line feed
  // elsewhere is text. So "A\r\r\nB" gives A, an empty line and B, while "A\nB\n" is one line.
  // Byte 1A ends the file even when more follows, and zero bytes are dropped. An end of line at
  // the very end opens no further empty line. Literals such as "\x1A" "B" are split because the
  // escape would otherwise take in the B as a hex digit.
  const Case cases[] = {
      {"A\r\nB\r\n", {"A", "B"}},
      {"A\r\nB", {"A", "B"}},
      {"A\rB\r", {"A", "B"}},
      {"A\nB\n", {"A\nB\n"}},
      {"A\n\r\nB", {"A\n", "B"}},
      {"A\r\r\nB", {"A", "", "B"}},
      {"A\r\n\x1A" "B\r\n", {"A"}},
      {"A\x1A", {"A"}},
      {"\x1A" "A", {}},
      {"", {}},
      {"\r\n", {""}},
      {"\r\n\r\n", {"", ""}},
      {std::string("\0A\0B\0\r\n", 7), {"AB"}},
      {"  a, \"b\" ,\r\n", {"  a, \"b\" ,"}},
      {std::string(300, 'x') + "\r\ny", {std::string(300, 'x'), "y"}},
      {"\x82t\xE9\xFF\r\n", {"\x82t\xE9\xFF"}},
      // Lines, line ends and marks across the blocks in which the file is read.
      {std::string(line_block_size - 1, 'x') + "\r\nB", {std::string(line_block_size - 1, 'x'), "B"}},
      {std::string(line_block_size - 1, 'x') + "\r", {std::string(line_block_size - 1, 'x')}},
      {std::string(line_block_size, 'x') + "\r\nB", {std::string(line_block_size, 'x'), "B"}},
      {std::string(line_block_size - 1, 'x') + std::string("\0\r\n", 3), {std::string(line_block_size - 1, 'x')}},
      {std::string(3 * line_block_size + 5, 'y'), {std::string(3 * line_block_size + 5, 'y')}},
      {std::string(line_block_size + 7, 'x') + "\x1A" "B", {std::string(line_block_size + 7, 'x')}},
      {std::string(line_block_size, 'x') + "\x1A\r\nB", {std::string(line_block_size, 'x')}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(read_all_lines(c.bytes), c.lines) << testing::PrintToString(c.bytes);
    close_file(files);
  }
}

TEST_F(LineFiles, AtEndDoesNotMoveAndReadingPastTheEndFails) {
  write("two.txt", "A\r\nB\r\n");
  open_lines(files, "c:\\two.txt", 1);
  // Asked twice on purpose: if the question used up a character or a line, the read below would
  // not give "A".
  EXPECT_EQ(lines_at_end(files, 1), 0);
  EXPECT_EQ(lines_at_end(files, 1), 0);
  EXPECT_EQ(read_line(files, 1), "A");
  EXPECT_EQ(lines_at_end(files, 1), 0);
  EXPECT_EQ(read_line(files, 1), "B");
  EXPECT_EQ(lines_at_end(files, 1), -1);
  EXPECT_EQ(failure_of([&] { read_line(files, 1); }), "Input past end of file");

  write("empty.txt", "");
  open_lines(files, "c:\\empty.txt", 2);
  EXPECT_EQ(lines_at_end(files, 2), -1);
  EXPECT_EQ(failure_of([&] { read_line(files, 2); }), "Input past end of file");

  // With the mark as first byte the file has no line at all, although bytes follow it.
  write("marked.txt", "\x1A" "B");
  open_lines(files, "c:\\marked.txt", 3);
  EXPECT_EQ(failure_of([&] { read_line(files, 3); }), "Input past end of file");
}

// A line file is read as a stream from its one handle, which close_file gives back.
// A line may be very long, but not endless: past longest_line characters it is "Out of memory",
// found while the line is read, with the path named; skipped zero bytes count like any character.
TEST_F(LineFiles, LongLinesUpToTheBoundAndOutOfMemoryPastIt) {
  // A line of exactly longest_line characters is still accepted, and the line after it must come
  // out whole.
  const std::string longest(longest_line, 'a');
  EXPECT_EQ(read_all_lines(longest + "\r\nb\r\n"), (std::vector<std::string>{longest, "b"}));
  close_file(files);
  // The text is 200 below the bound and 200 zero bytes surround it, which makes exactly the bound.
  // The line is accepted, and what comes back is the text without the zeros.
  const std::string shorter(longest_line - 200, 'a');
  EXPECT_EQ(read_all_lines(std::string(100, '\0') + shorter + std::string(100, '\0') + "\r\n"),
            std::vector<std::string>{shorter});
  close_file(files);
  // One more zero byte takes the count to one past the bound, so the line fails although the text
  // it would give is 200 characters short of it.
  const std::string padded = std::string(100, '\0') + shorter + std::string(101, '\0');
  EXPECT_EQ(failure_of([&] { read_all_lines(padded); }), "Out of memory");
  close_file(files);

  // The overlong line comes second, so opening the file and reading the first line must still
  // succeed: the bound is checked line by line, not against the size of the file.
  write("long.txt", "first\r\n" + longest + "a\r\nlast\r\n");
  open_lines(files, "c:\\long.txt", 1);
  EXPECT_EQ(read_line(files, 1), "first");
  EXPECT_EQ(failure_with_detail([&] { read_line(files, 1); }),
            "Out of memory | " + (drive / "long.txt").string() + ": a line longer than 1048576 characters");
}

TEST_F(LineFiles, HoldOneHandleUntilClosed) {
  write("a.txt", "A\r\n");
  const int before = open_descriptors();
  open_lines(files, "c:\\a.txt", 1);
  EXPECT_EQ(open_descriptors(), before + 1);
  EXPECT_EQ(read_line(files, 1), "A");
  EXPECT_EQ(lines_at_end(files, 1), -1);
  // Reaching the end does not give the handle back; only the close below does.
  EXPECT_EQ(open_descriptors(), before + 1);
  close_file(files);
  EXPECT_EQ(open_descriptors(), before);
}

TEST_F(WordFiles, ReadSignedLittleEndianRecordsWithZerosPastTheEnd) {
  struct Case {
    std::string bytes;
    int32_t record;
    int16_t value;
  };
  // Record n is the two bytes from offset 2 * (n - 1), low byte first, and a byte past the end
  // counts as zero. For 01 02 03, record 1 is 1 + 2 * 256 = 513 and record 2 is 3 + 0 = 3. Bytes
  // 00 80 make 32768, which is -32768 as a signed word. Record 2147483647 starts at offset
  // 4294967292, too large for a signed 32-bit offset.
  const Case cases[] = {
      {"\x01\x02\x03", 1, 513},
      {"\x01\x02\x03", 2, 3},
      {"\x01\x02\x03", 3, 0},
      {"\xFF\x7F", 1, 32767},
      {std::string("\x00\x80", 2), 1, -32768},
      {"\xFF\xFF", 1, -1},
      {std::string("\x00\x00\x34\x12\x00\x00", 6), 2, 0x1234},
      {"\xFF\x7F", 1000000, 0},
      {"\xFF\x7F", 2147483647, 0},
      {"", 1, 0},
  };
  for (const Case& c : cases) {
    write("font.vlf", c.bytes);
    open_words(files, "c:\\font.vlf", 1);
    EXPECT_EQ(read_word(files, 1, c.record), c.value) << testing::PrintToString(c.bytes) << " record " << c.record;
    close_file(files);
  }
}

TEST_F(WordFiles, ReadRecordsInAnyOrder) {
  write("font.vlf", std::string("\x0A\x00\x0B\x00\x0C\x00", 6));
  open_words(files, "c:\\font.vlf", 1);
  EXPECT_EQ(read_word(files, 1, 3), 12);
  EXPECT_EQ(read_word(files, 1, 1), 10);
  // Record 4 lies past the end of the six bytes. Reading it gives 0 and must not spoil the reads
  // after it, as a stream left in its end-of-file state would.
  EXPECT_EQ(read_word(files, 1, 4), 0);
  EXPECT_EQ(read_word(files, 1, 2), 11);
  EXPECT_EQ(read_word(files, 1, 3), 12);
}

TEST_F(WordFiles, AMissingFileIsCreatedEmpty) {
  open_words(files, "c:\\arial.vlf", 1);
  ASSERT_TRUE(fs::is_regular_file(drive / "arial.vlf"));
  EXPECT_EQ(fs::file_size(drive / "arial.vlf"), 0u);
  // The empty file is at once usable: every record tried lies past its end and reads as 0, without
  // a failure.
  for (const int32_t record : {1, 2, 100, 32767}) EXPECT_EQ(read_word(files, 1, record), 0) << record;
}

TEST_F(WordFiles, RefuseRecordNumbersBelowOneAndLineFiles) {
  write("font.vlf", "\x01\x02");
  open_words(files, "c:\\font.vlf", 1);
  // INT32_MIN is among them because taking 1 from it overflows, so the number has to be checked
  // before an offset is worked out.
  for (const int32_t record : {0, -1, -32768, INT32_MIN})
    EXPECT_EQ(failure_of([&] { read_word(files, 1, record); }), "Bad record number") << record;

  // These two bytes would make a valid record, so the failure can only come from the way the
  // number was opened.
  write("lines.txt", "\x01\x02");
  open_lines(files, "c:\\lines.txt", 2);
  EXPECT_EQ(failure_of([&] { read_word(files, 2, 1); }), "Bad file mode");
  // Line reading has no meaning on a word file either.
  EXPECT_EQ(failure_of([&] { read_line(files, 1); }), "Bad file mode");
  EXPECT_EQ(failure_of([&] { lines_at_end(files, 1); }), "Bad file mode");
}

// Reading all records at once gives what record-by-record reading gives, as the file is at that moment.
TEST_F(WordFiles, AllRecordsAtOnceMatchOneByOne) {
  std::string bytes;
  // The remainder stays within 0 to 250 and so fits a byte. 5001 bytes make 2500 whole records,
  // and record 2501 has only its low byte.
  for (int i = 0; i < 5001; ++i) bytes += static_cast<char>(i * 37 % 251);  // an odd length
  write("font.vlf", bytes);
  open_words(files, "c:\\font.vlf", 1);
  const WordRecords records = read_word_records(files, 1);
  // The records are picked around that end: 2500 is the last whole one, 2501 takes a zero as its
  // high byte, and 2502 and 32767 lie past the file and give 0.
  for (const int16_t record : {1, 2, 1000, 2500, 2501, 2502, 32767})
    EXPECT_EQ(records.at(record), read_word(files, 1, record)) << record;
  for (const int16_t record : {0, -1, -32768})
    EXPECT_EQ(failure_of([&] { records.at(record); }), "Bad record number") << record;

  // The file is rewritten while number 1 stays open on it. Each read_word_records call reads
  // afresh, so the new single record shows without opening again, and record 2 is now past the
  // end.
  write("font.vlf", std::string("\x34\x12", 2));
  EXPECT_EQ(read_word_records(files, 1).at(1), 0x1234) << "a new read sees the file's new contents";
  EXPECT_EQ(read_word_records(files, 1).at(2), 0);

  write("lines.txt", "ab");
  open_lines(files, "c:\\lines.txt", 2);
  EXPECT_EQ(failure_of([&] { read_word_records(files, 2); }), "Bad file mode");
  EXPECT_EQ(failure_of([&] { read_word_records(files, 3); }), "Bad file name or number");
}

TEST_F(FileNumbers, OnlyOneTo255AndOnlyOpenOnes) {
  write("a.txt", "A\r\n");
  for (const int number : {0, -1, 256, 1000}) {
    EXPECT_EQ(failure_of([&] { open_lines(files, "c:\\a.txt", number); }), "Bad file name or number") << number;
    EXPECT_EQ(failure_of([&] { open_words(files, "c:\\w.vlf", number); }), "Bad file name or number") << number;
    EXPECT_EQ(failure_of([&] { read_line(files, number); }), "Bad file name or number") << number;
    EXPECT_EQ(failure_of([&] { lines_at_end(files, number); }), "Bad file name or number") << number;
    EXPECT_EQ(failure_of([&] { read_word(files, number, 1); }), "Bad file name or number") << number;
  }
  // The number is checked before the file is touched; otherwise open_words would have created
  // w.vlf, as it does for a missing file.
  EXPECT_FALSE(fs::exists(drive / "w.vlf")) << "a bad number opens nothing";
  open_lines(files, "c:\\a.txt", 255);
  EXPECT_EQ(read_line(files, 255), "A");
  // 7 is within the range but was not opened, and it gets the same message as a number out of
  // range.
  EXPECT_EQ(failure_of([&] { read_line(files, 7); }), "Bad file name or number");
  EXPECT_EQ(failure_of([&] { read_word(files, 7, 1); }), "Bad file name or number");
}

TEST_F(FileNumbers, CloseFileFreesEveryNumberAndHandle) {
  write("a.txt", "A\r\n");
  // The literal becomes a string up to its zero byte, so the file holds the single byte 05. The
  // absent high byte reads as zero, and record 1 is still 5.
  write("w.vlf", "\x05\x00");
  const int before = open_descriptors();
  open_lines(files, "c:\\a.txt", 1);
  open_words(files, "c:\\w.vlf", 2);
  open_words(files, "c:\\w.vlf", 3);
  // Numbers 2 and 3 name the same file, yet each holds its own handle, hence three more.
  EXPECT_EQ(open_descriptors(), before + 3);
  close_file(files);
  EXPECT_EQ(open_descriptors(), before);
  for (const int number : {1, 2, 3}) {
    EXPECT_EQ(failure_of([&] { lines_at_end(files, number); }), "Bad file name or number");
    EXPECT_EQ(failure_of([&] { read_word(files, number, 1); }), "Bad file name or number");
  }
  // A freed number can be bound again.
  open_words(files, "c:\\w.vlf", 2);
  EXPECT_EQ(read_word(files, 2, 1), 5);
}

TEST_F(FileNumbers, OpeningABoundNumberAgainRebindsIt) {
  write("a.txt", "A\r\n");
  write("b.txt", "B\r\n");
  write("w.vlf", "\x05\x00");
  const int before = open_descriptors();
  open_lines(files, "c:\\a.txt", 1);
  open_lines(files, "c:\\b.txt", 1);
  EXPECT_EQ(open_descriptors(), before + 1) << "the earlier handle is closed";
  EXPECT_EQ(read_line(files, 1), "B");

  // The number goes from a line file to a word file, then to the same word file again, and below
  // back to a line file. Each time the old handle must go and the new mode must hold.
  open_words(files, "c:\\w.vlf", 1);
  open_words(files, "c:\\w.vlf", 1);
  EXPECT_EQ(open_descriptors(), before + 1) << "the earlier handles are closed";
  EXPECT_EQ(read_word(files, 1, 1), 5);
  open_lines(files, "c:\\a.txt", 1);
  EXPECT_EQ(open_descriptors(), before + 1);
  EXPECT_EQ(read_line(files, 1), "A");
}

TEST_F(OpenFailures, MissingFilesAndDirectories) {
  write("plain.txt", "A");
  fs::create_directory(drive / "sub");
  struct Case {
    const char* path;
    const char* lines_message;
    const char* words_message;
  };
  // "no failure" is what failure_of gives when the call succeeds. A missing word file is created,
  // so only its directory has to exist; a plain file in the place of a directory counts as a
  // missing path.
  const Case cases[] = {
      {"c:\\missing.txt", "File not found", "no failure"},
      {"c:\\sub\\missing.txt", "File not found", "no failure"},
      {"c:\\nodir\\x.txt", "Path not found", "Path not found"},
      {"c:\\plain.txt\\x.txt", "Path not found", "Path not found"},
      {"c:\\sub", "Path/File access error", "Path/File access error"},
      {"e:\\x.txt", "Path not found", "Path not found"},
  };
  for (const Case& c : cases) {
    // The line file is tried first because open_words creates what is missing; in the other order
    // open_lines would find an empty file and succeed.
    EXPECT_EQ(failure_of([&] { open_lines(files, c.path, 1); }), c.lines_message) << c.path;
    EXPECT_EQ(failure_of([&] { open_words(files, c.path, 2); }), c.words_message) << c.path;
  }
  EXPECT_FALSE(fs::exists(drive / "nodir"));
}

TEST_F(OpenFailures, ALineFileOutsideTheDriveIsNeverReached) {
  // The file really exists beside the drive folder, so "Path not found" comes from the path
  // leading out, not from an absent file.
  std::ofstream(root / "secret.txt") << "S\r\n";
  EXPECT_EQ(failure_of([&] { open_lines(files, "c:\\..\\secret.txt", 1); }), "Path not found");
  EXPECT_EQ(failure_of([&] { open_words(files, "c:\\..\\made.vlf", 1); }), "Path not found");
  EXPECT_FALSE(fs::exists(root / "made.vlf"));
}

TEST_F(OpenFailures, NoFreeHandleIsTooManyFiles) {
  write("a.txt", "A\r\n");
  write("w.vlf", "\x01\x00");
  rlimit saved{};
  ASSERT_EQ(getrlimit(RLIMIT_NOFILE, &saved), 0);
  rlimit low = saved;
  // A limit a little above the present count lets the loop below use up the handles after a few
  // opens. Only the soft limit is lowered, so it can be raised again without privileges.
  low.rlim_cur = static_cast<rlim_t>(open_descriptors() + 8);
  ASSERT_EQ(setrlimit(RLIMIT_NOFILE, &low), 0);
  std::vector<int> taken;
  for (int fd; (fd = open("/dev/null", O_RDONLY)) >= 0;) taken.push_back(fd);
  // Kept at once, because the calls that follow may change errno.
  const int exhausted = errno;
  // The messages are only stored here and compared after the handles are freed and the limit is
  // restored. An assertion that left the test earlier would leave the rest of the process without
  // handles.
  const std::string lines_message = failure_of([&] { open_lines(files, "c:\\a.txt", 1); });
  const std::string words_message = failure_of([&] { open_words(files, "c:\\w.vlf", 2); });
  const std::string created_message = failure_of([&] { open_words(files, "c:\\new.vlf", 3); });
  for (const int fd : taken) close(fd);
  ASSERT_EQ(setrlimit(RLIMIT_NOFILE, &saved), 0);
  ASSERT_EQ(exhausted, EMFILE);
  EXPECT_EQ(lines_message, "Too many files");
  EXPECT_EQ(words_message, "Too many files");
  EXPECT_EQ(created_message, "Too many files");
}

// Only regular files are data files: a FIFO would wait for a writer, a device never end.
TEST_F(OpenFailures, AnythingButARegularFileIsAnAccessError) {
  ASSERT_EQ(mkfifo((drive / "fifo.txt").c_str(), 0644), 0);
  fs::create_directory(drive / "sub");
  for (const char* name : {"fifo.txt", "sub"}) {
    const std::string path = std::string("c:\\") + name;
    EXPECT_EQ(failure_with_detail([&] { open_lines(files, path, 1); }),
              "Path/File access error | " + (drive / name).string() + ": not a regular file");
    EXPECT_EQ(failure_of([&] { open_words(files, path, 1); }), "Path/File access error") << name;
  }
  EXPECT_TRUE(fs::is_fifo(drive / "fifo.txt")) << "the FIFO is left as it is";
}

// Links out of the drive directory, however they are made, are refused as "Path not found"; the
// font file is never created through one.
TEST_F(OpenFailures, LinksLeadingOutOfTheDriveAreRefused) {
  std::ofstream(root / "secret.txt") << "S\r\n";
  fs::create_symlink((root / "secret.txt").string(), drive / "absolute.txt");
  fs::create_symlink("../secret.txt", drive / "relative.txt");
  fs::create_symlink("/dev/zero", drive / "zero.txt");
  fs::create_symlink(root.string(), drive / "up");
  // The target does not exist, so opening this name with plain creation would make made.vlf
  // outside the drive. The last check of the test looks for that file.
  fs::create_symlink((root / "made.vlf").string(), drive / "arial.vlf");
  // The four paths leave by an absolute link, a relative link, a link to a device, and a linked
  // directory in the middle of the path.
  for (const char* path : {"c:\\absolute.txt", "c:\\relative.txt", "c:\\zero.txt", "c:\\up\\secret.txt"}) {
    EXPECT_EQ(failure_of([&] { open_lines(files, path, 1); }), "Path not found") << path;
    EXPECT_EQ(failure_of([&] { open_words(files, path, 2); }), "Path not found") << path;
  }
  EXPECT_EQ(failure_with_detail([&] { open_words(files, "c:\\arial.vlf", 1); }),
            "Path not found | " + (drive / "arial.vlf").string() + ": leads outside the data directory");
  EXPECT_EQ(failure_of([&] { open_words(files, "c:\\up\\made.vlf", 1); }), "Path not found");
  EXPECT_FALSE(fs::exists(root / "made.vlf"));
}

// Links that stay beneath the drive directory are followed, for reading and for creating.
TEST_F(OpenFailures, LinksStayingInsideTheDriveWork) {
  fs::create_directory(drive / "sub");
  write("sub/words.txt", "W\r\n");
  write("sub/font.vlf", "\x07\x00");
  fs::create_symlink("sub/words.txt", drive / "words.txt");
  fs::create_symlink("../sub/font.vlf", drive / "sub" / "up_font.vlf");
  fs::create_symlink("sub", drive / "data");
  // This target is missing as well, but it lies inside the drive, so open_words creates
  // sub/made.vlf and the link itself stays.
  fs::create_symlink("sub/made.vlf", drive / "arial.vlf");
  for (const char* path : {"c:\\words.txt", "c:\\data\\words.txt"}) {
    open_lines(files, path, 1);
    EXPECT_EQ(read_line(files, 1), "W") << path;
  }
  open_words(files, "c:\\sub\\up_font.vlf", 2);
  EXPECT_EQ(read_word(files, 2, 1), 7);
  open_words(files, "c:\\arial.vlf", 3);
  EXPECT_TRUE(fs::is_regular_file(drive / "sub" / "made.vlf")) << "a dangling link inside is created through";
}

// Each open failure names, for standard error, the path it tried on this machine and what was wrong.
TEST_F(OpenFailures, NameThePathTried) {
  write("plain.txt", "A");
  struct Case {
    const char* path;
    std::string expected;
  };
  const Case cases[] = {
      {"c:\\lettres.txt", "File not found | " + (drive / "lettres.txt").string() + ": no such file"},
      {"c:\\nodir\\x.txt", "Path not found | " + (drive / "nodir" / "x.txt").string() + ": no such directory"},
      {"c:\\plain.txt\\x.txt", "Path not found | " + (drive / "plain.txt" / "x.txt").string() + ": no such directory"},
  };
  for (const Case& c : cases) EXPECT_EQ(failure_with_detail([&] { open_lines(files, c.path, 1); }), c.expected);

  // A table can be built on a directory that does not exist; the failure comes with the first
  // open. The detail then names the drive directory, not the file asked for.
  FileTable elsewhere(root / "no_such_drive");
  EXPECT_EQ(failure_with_detail([&] { open_lines(elsewhere, "c:\\lettres.txt", 1); }),
            "Path not found | " + (root / "no_such_drive").string() + ": no such directory");
  EXPECT_EQ(failure_of([&] { open_words(elsewhere, "c:\\arial.vlf", 1); }), "Path not found");
  EXPECT_FALSE(fs::exists(root / "no_such_drive"));
}

// A drive directory that exists but takes no new file (a pseudo file system): a missing font cannot
// be created, an access error naming the path; a missing line file is not found, as anywhere.
TEST_F(OpenFailures, AMissingWordFileThatCannotBeCreatedIsAnAccessError) {
  FileTable pseudo("/proc/self");
  EXPECT_EQ(failure_with_detail([&] { open_words(pseudo, "c:\\arial.vlf", 1); }),
            "Path/File access error | /proc/self/arial.vlf: cannot be created");
  EXPECT_EQ(failure_of([&] { open_lines(pseudo, "c:\\segmots.txt", 1); }), "File not found");
}

// Runs `check` in a child process without the privileges that let root write any file; the child
// reports what went wrong. Skips when privileges cannot be given up.
void run_unprivileged(const std::function<std::string()>& check) {
  int report[2];
  ASSERT_EQ(pipe(report), 0);
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    close(report[0]);
    // The group is given up first, since after setuid the process may no longer change it. Exit
    // status 77 tells the parent to skip the test.
    if (geteuid() == 0 && (setgid(65534) != 0 || setuid(65534) != 0)) _exit(77);
    const std::string problems = check();
    // The problems go to the parent as text, because a failed expectation inside the child would
    // not count in the parent's test run. _exit ends the child without running the exit handlers
    // and buffer flushes inherited from the parent.
    if (write(report[1], problems.data(), problems.size()) < 0) _exit(2);
    _exit(problems.empty() ? 0 : 1);
  }
  // The parent must close its copy of the write end: while one is open, read does not report the
  // end, and the loop below would wait for ever.
  close(report[1]);
  std::string problems;
  char buffer[256];
  // The pipe is emptied before waitpid. A child with more text than the pipe holds would otherwise
  // block in write while the parent waits for it to exit.
  for (ssize_t count; (count = read(report[0], buffer, sizeof buffer)) > 0;) problems.append(buffer, count);
  close(report[0]);
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status));
  if (WEXITSTATUS(status) == 77) GTEST_SKIP() << "cannot give up privileges: " << problems;
  EXPECT_EQ(WEXITSTATUS(status), 0) << problems;
}

// Records a mismatch of a check run in the child process.
void expect_same(std::string& problems, const std::string& what, const std::string& actual,
                 const std::string& expected) {
  // Mismatches are added up, one line each, so one run of the child can report several; an empty
  // string means success.
  if (actual != expected) problems += what + ": got \"" + actual + "\", expected \"" + expected + "\"\n";
}

TEST_F(OpenFailures, AReadOnlyWordFileIsOpenedForReading) {
  write("font.vlf", "\x34\x12\xFF\xFF");
  fs::permissions(drive / "font.vlf", fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
  run_unprivileged([&] {
    // Where the file can still be written after the privileges are dropped, the test would prove
    // nothing about read-only files, so it leaves with the skip status.
    if (access((drive / "font.vlf").c_str(), W_OK) == 0) _exit(77);
    std::string problems;
    expect_same(problems, "open", failure_of([&] { open_words(files, "c:\\font.vlf", 1); }), "no failure");
    // Without an open file the reads below would fail with an exception instead of adding to the
    // report, so the check stops here.
    if (!problems.empty()) return problems;
    // Bytes 34 12 are 0x1234 = 4660, FF FF are -1, and record 3 is past the end: a file opened
    // only for reading gives the same values as a writable one.
    expect_same(problems, "record 1", std::to_string(read_word(files, 1, 1)), "4660");
    expect_same(problems, "record 2", std::to_string(read_word(files, 1, 2)), "-1");
    expect_same(problems, "record 3", std::to_string(read_word(files, 1, 3)), "0");
    return problems;
  });
}

TEST_F(OpenFailures, FilesThatMayNotBeReadOrCreatedAreAccessErrors) {
  write("closed.txt", "A\r\n");
  fs::permissions(drive / "closed.txt", fs::perms::none);
  fs::create_directory(drive / "locked");
  // readable_directory has no write bit, so the folder can be searched but takes no new file.
  fs::permissions(drive / "locked", readable_directory);
  run_unprivileged([&] {
    if (access((drive / "closed.txt").c_str(), R_OK) == 0) _exit(77);
    std::string problems;
    expect_same(problems, "open_lines of an unreadable file",
                failure_of([&] { open_lines(files, "c:\\closed.txt", 1); }), "Path/File access error");
    expect_same(problems, "open_words of an unreadable file",
                failure_of([&] { open_words(files, "c:\\closed.txt", 1); }), "Path/File access error");
    // The path is good and the file is merely missing, so open_words goes on to create it, and it
    // is the creation that the folder refuses.
    expect_same(problems, "open_words creating in a read-only directory",
                failure_of([&] { open_words(files, "c:\\locked\\new.vlf", 1); }), "Path/File access error");
    return problems;
  });
}

}  // namespace
