// Tests of the snapshot command: its usage errors, its report line and the picture it writes.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "cadran.h"
#include "frame_check.h"
#include "read_png.h"
#include "scratch_drive.h"
#include "runners.h"

namespace {

struct CommandResult {
  int status;
  std::string out, err;
};

std::string file_text(const std::filesystem::path& path) {
  std::ifstream file(path);
  std::stringstream text;
  text << file.rdbuf();
  return text.str();
}

class SnapshotCommand : public ::testing::Test {
 protected:
  // Runs snapshot with the arguments (shell words) and collects its status and output.
  CommandResult run(const std::string& arguments) const {
    const std::string command = std::string(SNAPSHOT_PATH) + " " + arguments + " >" + (directory / "out").string() +
                                " 2>" + (directory / "err").string();
    const int status = std::system(command.c_str());
    return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, file_text(directory / "out"), file_text(directory / "err")};
  }

  const ScratchDrive scratch;
  const std::filesystem::path directory = scratch.path();
};

TEST_F(SnapshotCommand, WrongArgumentsGiveOneLinePointingToTheHelpAndStatus2) {
  for (const char* arguments : {"", "clock", "cadran heurmots", "cadran --start 25:00:00.00",
                                "cadran --start 12:00:00", "cadran --until 12:00:00.5", "cadran --key esc",
                                "cadran --key 12:00:00.50=escape", "cadran --key 12:00:00.50", "cadran --speed 2",
                                "cadran --drive /nonexistent/drive", "cadran --out"}) {
    const CommandResult result = run(arguments);
    EXPECT_EQ(result.status, 2) << arguments;
    EXPECT_TRUE(result.err.starts_with("snapshot: ")) << arguments << ": " << result.err;
    EXPECT_TRUE(result.err.ends_with(" (see snapshot --help)\n")) << arguments << ": " << result.err;
    EXPECT_EQ(std::count(result.err.begin(), result.err.end(), '\n'), 1) << arguments << ": " << result.err;
    EXPECT_EQ(result.out, "") << arguments;
  }
}

TEST_F(SnapshotCommand, TellsWhenAndHowTheRunEnded) {
  const struct {
    const char* arguments;
    const char* line;
  } cases[] = {
      {"cadran", "running at 12:00:01.00\n"},
      {"cadran --start 23:59:59.80", "running at 00:00:00.80\n"},
      {"cadran --start 08:00:00.00 --until 08:00:05.25", "running at 08:00:05.25\n"},
      // Any key ends cadran at the first poll that finds it.
      {"cadran --start 08:00:00.00 --key 08:00:00.20=esc", "ended with status 0 at 08:00:00.20\n"},
      {"cadran --start 08:00:00.00 --key 08:00:00.30=f1 --key 08:00:00.20=a", "ended with status 0 at 08:00:00.20\n"},
      // The fifteenth change of the minutes ends it when the time string first reads 10:35:00.
      {"cadran --start 10:20:30.00 --until 10:40:00.00", "ended with status 0 at 10:34:59.50\n"},
  };
  for (const auto& c : cases) {
    const CommandResult result = run(c.arguments);
    EXPECT_EQ(result.status, 0) << c.arguments << ": " << result.err;
    EXPECT_EQ(result.out, c.line) << c.arguments;
  }
}

TEST_F(SnapshotCommand, PrintsTheReportLineAfterAFailure) {
  // segmots stops at once when drive C holds no word list.
  std::filesystem::create_directory(directory / "empty");
  const CommandResult result = run("segmots --drive " + (directory / "empty").string());
  EXPECT_EQ(result.status, 0) << result.err;
  const std::string first = "ended with status 255 at 12:00:00.00\nFile not found in module SEGMOTS  at address ";
  EXPECT_EQ(result.out.substr(0, first.size()), first) << result.out;
  EXPECT_EQ(result.out.size(), first.size() + 10) << result.out;  // "XXXX:XXXX\n"
  // Standard error has the report line and then the path that was tried.
  const std::string report = result.out.substr(result.out.find('\n') + 1);
  EXPECT_EQ(result.err, report + "segmots: " + (directory / "empty" / "segmots.txt").string() + ": no such file\n");
}

TEST_F(SnapshotCommand, AMissingDriveDirectoryIsNamedOnStandardError) {
  const auto missing = directory / "no_drive";
  ASSERT_EQ(setenv("ECRANS_DRIVE_C", missing.c_str(), 1), 0);
  const CommandResult result = run("segmots");
  unsetenv("ECRANS_DRIVE_C");
  EXPECT_EQ(result.status, 0) << result.err;
  const std::string first = "ended with status 255 at 12:00:00.00\nPath not found in module SEGMOTS  at address ";
  EXPECT_EQ(result.out.substr(0, first.size()), first) << result.out;
  EXPECT_NE(result.err.find("\nsegmots: " + missing.string() + ": no such directory\n"), std::string::npos) << result.err;
}

// A data file that is a FIFO or a link to an endless device stops segmots at once with a report,
// instead of waiting for a writer or reading without end.
TEST_F(SnapshotCommand, AFifoOrADeviceAsDataFileEndsWithAReport) {
  const struct {
    const char* name;
    const char* kind;
    const char* message;
  } cases[] = {
      {"segmots.txt", "fifo", "Path/File access error"}, {"segmots.txt", "zero", "Path not found"},
      {"16segm.txt", "fifo", "Path/File access error"},  {"16segm.txt", "zero", "Path not found"},
  };
  for (const auto& c : cases) {
    const auto drive = directory / (std::string(c.kind) + "_" + c.name);
    std::filesystem::create_directory(drive);
    std::ofstream(drive / "segmots.txt") << "abcd\r\n";
    std::ofstream(drive / "16segm.txt") << "1111000000000000\r\n";
    const auto data = drive / c.name;
    std::filesystem::remove(data);
    if (std::string(c.kind) == "fifo") {
      ASSERT_EQ(mkfifo(data.c_str(), 0644), 0);
    } else {
      std::filesystem::create_symlink("/dev/zero", data);
    }
    const std::string snapshot = std::string(SNAPSHOT_PATH) + " segmots --drive " + drive.string();
    const int status = std::system(("timeout 10 " + snapshot + " >" + (directory / "out").string() + " 2>/dev/null").c_str());
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0) << c.kind << " " << c.name << " (124 is the timeout)";
    const std::string first = "ended with status 255 at 12:00:00.00\n" + std::string(c.message) + " in module SEGMOTS";
    const std::string out = file_text(directory / "out");
    EXPECT_EQ(out.substr(0, first.size()), first) << c.kind << " " << c.name;
  }
}

// The exit status of `sh -c command`, run with descriptor `broken` (1 or 2; 0 for none) the write end
// of a pipe whose read end is already closed, so that every write to it fails at once.
int status_with_broken_pipe(const std::string& command, int broken) {
  int ends[2];
  if (pipe(ends) != 0) return -1;
  close(ends[0]);
  const pid_t child = fork();
  if (child == 0) {
    if (broken != 0) dup2(ends[1], broken);
    close(ends[1]);
    execl("/bin/sh", "sh", "-c", command.c_str(), static_cast<char*>(nullptr));
    _exit(127);
  }
  close(ends[1]);
  int status = 0;
  if (child < 0 || waitpid(child, &status, 0) != child) return -1;
  return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

// Output that cannot be written is never a success: a closed, full or broken standard output and an
// unwritable picture are status 1, an empty file name is a wrong argument (2), each with its line on
// standard error; a standard error that cannot be written changes no status.
TEST_F(SnapshotCommand, UnwritableOutputIsAFailureAndAnUnwritableStandardErrorChangesNothing) {
  std::filesystem::create_directory(directory / "empty");
  const std::string err = (directory / "err").string();
  const struct {
    std::string arguments_and_redirections;
    int broken;  // the descriptor that is a broken pipe, 0 for none
    int status;
    std::string error_line;  // the first line on standard error, when it is a file
  } cases[] = {
      {"cadran >&- 2>" + err, 0, 1, "snapshot: cannot write the standard output"},
      {"cadran >/dev/full 2>" + err, 0, 1, "snapshot: cannot write the standard output"},
      {"cadran 2>" + err, 1, 1, "snapshot: cannot write the standard output"},
      {"cadran --out '' >/dev/null 2>" + err, 0, 2, "snapshot: --out: an empty file name (see snapshot --help)"},
      {"cadran --out /dev/full >/dev/null 2>" + err, 0, 1, "snapshot: cannot write /dev/full: not a regular file"},
      {"cadran --out " + (directory / "none" / "x.png").string() + " >/dev/null 2>" + err, 0, 1,
       "snapshot: cannot write " + (directory / "none" / "x.png").string() +
           ": no new file can be made beside it: no such file or directory"},
      {"segmots --drive " + (directory / "empty").string() + " >/dev/null", 2, 0, ""},
      {"segmots --drive " + (directory / "empty").string() + " >/dev/null 2>&-", 0, 0, ""},
      {"nonesuch >/dev/null", 2, 2, ""},
      {"nonesuch >/dev/null 2>&-", 0, 2, ""},
  };
  for (const auto& c : cases) {
    std::filesystem::remove(directory / "err");
    const std::string command = std::string(SNAPSHOT_PATH) + " " + c.arguments_and_redirections;
    EXPECT_EQ(status_with_broken_pipe(command, c.broken), c.status) << command << " (pipe on " << c.broken << ")";
    if (c.error_line.empty()) continue;
    const std::string text = file_text(directory / "err");
    EXPECT_EQ(text.substr(0, text.find('\n')), c.error_line) << command;
  }
}

// A picture that cannot be written whole leaves the old one as it was and no part of a new one: a file
// system that fills up (a file size limit stands for it), a FIFO (refused at once, not waited on), a
// file in a folder where no new file can be made. Each gives status 1 and one line on standard error.
TEST_F(SnapshotCommand, APictureIsWrittenWholeOrNotAtAll) {
  ASSERT_EQ(mkfifo((directory / "fifo").c_str(), 0644), 0);
  const std::string old_picture = "the old picture";
  const std::string out = (directory / "out").string(), err = (directory / "err").string();
  // rayures' stripes make a picture of several kilobytes, far more than the 1024 bytes allowed.
  const std::string full = "sh -c \"trap '' XFSZ; ulimit -f 1; exec " + std::string(SNAPSHOT_PATH) + " rayures --out ";
  const struct {
    std::string command, target, error_line;
  } cases[] = {
      {full + (directory / "old.png").string() + "\"", "old.png",
       "snapshot: cannot write " + (directory / "old.png").string() + ": file too large"},
      {full + (directory / "new.png").string() + "\"", "new.png",
       "snapshot: cannot write " + (directory / "new.png").string() + ": file too large"},
      {"timeout 10 " + std::string(SNAPSHOT_PATH) + " cadran --out " + (directory / "fifo").string(), "fifo",
       "snapshot: cannot write " + (directory / "fifo").string() + ": not a regular file"},
      {std::string(SNAPSHOT_PATH) + " cadran --out /proc/version", "",
       "snapshot: cannot write /proc/version: no new file can be made beside it: "},
  };
  for (const auto& c : cases) {
    std::ofstream(directory / "old.png") << old_picture;
    const int status = std::system((c.command + " >" + out + " 2>" + err).c_str());
    ASSERT_TRUE(WIFEXITED(status)) << c.command;
    EXPECT_EQ(WEXITSTATUS(status), 1) << c.command;
    const std::string text = file_text(directory / "err");
    EXPECT_EQ(text.substr(0, c.error_line.size()), c.error_line) << c.command;
    EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 1) << c.command << ": " << text;
    EXPECT_EQ(file_text(directory / "old.png"), old_picture) << c.command;
    for (const auto& entry : std::filesystem::directory_iterator(directory)) {
      const std::string name = entry.path().filename();
      EXPECT_TRUE(name == "old.png" || name == "fifo" || name == "out" || name == "err") << c.command << ": " << name;
    }
  }
}

TEST_F(SnapshotCommand, WritesTheFrameOfTheRunAsIndexedPng) {
  const auto path = directory / "cadran.png";
  const CommandResult result = run("cadran --start 03:25:40.00 --until 03:25:41.50 --out " + path.string());
  ASSERT_EQ(result.status, 0) << result.err;
  EXPECT_EQ(result.out, "running at 03:25:41.50\n");

  const SimulatedRun run = run_simulated(run_cadran, "cadran", directory, {3, 25, 40, 0}, {3, 25, 41, 50});
  const PngContents png = read_png(path);
  EXPECT_EQ(png.bit_depth, 8);
  EXPECT_EQ(png.colour_type, PNG_COLOR_TYPE_PALETTE);
  EXPECT_EQ(png.palette.size(), 16u);
  ASSERT_EQ(png.rows.size(), 480u);
  int white = 0;
  for (int y = 0; y < frame_height; ++y) {
    ASSERT_EQ(png.rows[y].size(), 640u);
    white += static_cast<int>(std::count(png.rows[y].begin(), png.rows[y].end(), colour::white));
  }
  EXPECT_TRUE(frame_matches(*frame_of(png), run.frame));
  EXPECT_GT(white, 0);
}

}  // namespace
