// Tests of the setup command as a process: two runs at once, a read-only file, a link, a FIFO and a
// standard output nobody reads.
#include <gtest/gtest.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <fcntl.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>

#include "scratch_drive.h"

namespace {

// A file as the settings dialog writes it, and the same after an add.
const std::string original =
    "# XScreenSaver Preferences File\n"
    "mode:\t\trandom\n"
    "programs:\t\t\t\t\t\t\t\t      \\\n"
    "\t\t\t\tmaze --root\t\t\t\t    \\n\\\n"
    "- GL: \t\t\t\tsuperquadrics --root\t\t\t    \\n\\\n"
    "\n"
    "\n"
    "pointerHysteresis:\t10\n";

std::string file_text(const std::filesystem::path& path) {
  std::ifstream file(path, std::ios::binary);
  std::stringstream text;
  text << file.rdbuf();
  return text.str();
}

class SetupCommand : public ::testing::Test {
 protected:
  // Starts the tool with the arguments (shell words) on the settings file, its output into OUT_NAME.
  pid_t start(const std::string& arguments, const std::string& out_name) const {
    const std::string command = std::string(SETUP_PATH) + " --file " + settings.string() + " --defaults /nonexistent " +
                                arguments + " >" + (directory / out_name).string() + " 2>&1";
    const pid_t child = fork();
    if (child == 0) {
      execl("/bin/sh", "sh", "-c", command.c_str(), static_cast<char*>(nullptr));
      _exit(127);
    }
    return child;
  }
  static int status_of(pid_t child) {
    int status = 0;
    if (waitpid(child, &status, 0) != child) return -1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  }
  int run(const std::string& arguments) const { return status_of(start(arguments, "out")); }

  const ScratchDrive scratch;
  const std::filesystem::path directory = scratch.path();
  const std::filesystem::path settings = directory / "settings";
};

// A --remove and an add started a little later, 20 times with growing delays: each run sees the file
// the other left, so the result is that of one order or the other, and the backup holds bytes the
// file really held. Two adds leave the backup holding the original, the second changing nothing.
TEST_F(SetupCommand, TwoRunsAtOnceGiveTheResultOfOneOrderOrTheOther) {
  std::ofstream(settings, std::ios::binary) << original;
  ASSERT_EQ(run(""), 0);
  const std::string added = file_text(settings);
  ASSERT_NE(added, original);
  for (int pair = 0; pair < 20; ++pair) {
    const pid_t first = start("--remove", "first");
    std::this_thread::sleep_for(std::chrono::milliseconds(pair % 10));
    const pid_t second = start("", "second");
    EXPECT_EQ(status_of(first), 0) << file_text(directory / "first");
    EXPECT_EQ(status_of(second), 0) << file_text(directory / "second");
    const std::string after = file_text(settings), backup = file_text(directory / "settings.bak");
    EXPECT_TRUE(after == added || after == original) << "pair " << pair << ":\n" << after;
    EXPECT_TRUE(backup == added || backup == original) << "pair " << pair << ":\n" << backup;
    std::ofstream(settings, std::ios::binary | std::ios::trunc) << added;
  }
  for (int pair = 0; pair < 10; ++pair) {
    std::ofstream(settings, std::ios::binary | std::ios::trunc) << original;
    std::filesystem::remove(directory / "settings.bak");
    const pid_t first = start("", "first");
    std::this_thread::sleep_for(std::chrono::milliseconds(pair));
    const pid_t second = start("", "second");
    EXPECT_EQ(status_of(first), 0);
    EXPECT_EQ(status_of(second), 0);
    EXPECT_EQ(file_text(settings), added) << "pair " << pair;
    EXPECT_EQ(file_text(directory / "settings.bak"), original) << "pair " << pair;
  }
}

// Whether a process waits for a lock on the file with this inode, as /proc/locks shows ("->" lines).
bool lock_awaited(ino_t inode) {
  std::ifstream locks("/proc/locks");
  const std::string mark = ":" + std::to_string(inode) + " ";
  for (std::string line; std::getline(locks, line);) {
    if (line.find("->") != std::string::npos && line.find(mark) != std::string::npos) return true;
  }
  return false;
}

// A run that finds the lock taken waits for it, and reads the file only once it has it.
TEST_F(SetupCommand, ARunWaitsForTheLockAndReadsTheFileAfterIt) {
  std::ofstream(settings, std::ios::binary) << original;
  const int lock = open((directory / "settings.lock").c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
  ASSERT_GE(lock, 0);
  ASSERT_EQ(flock(lock, LOCK_EX), 0);
  struct stat status;
  ASSERT_EQ(fstat(lock, &status), 0);
  const pid_t waiting = start("", "out");
  for (int i = 0; i < 1000 && !lock_awaited(status.st_ino); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
  ASSERT_TRUE(lock_awaited(status.st_ino));
  // What another run would have done meanwhile: the hacks taken out of a file that had them.
  const std::string other = "programs: maze --root \\n\\\n  cadran --root \\n\\\n  heurmots --root \\n\\\n"
                            "  rayures --root \\n\\\n  segmots --root \\n\n";
  std::ofstream(settings, std::ios::binary | std::ios::trunc) << other;
  close(lock);
  EXPECT_EQ(status_of(waiting), 0);
  EXPECT_EQ(file_text(settings), other);
  EXPECT_NE(file_text(directory / "out").find("already lists"), std::string::npos) << file_text(directory / "out");
}

// A file that may not be written is refused unless --force; a link keeps leading to the changed file
// and the backup lies beside the link, as FILE.bak; a FIFO is refused at once; help into a pipe
// nobody reads is no signal's death.
TEST_F(SetupCommand, RefusesWhatItShouldNotChangeAndFollowsALink) {
  std::ofstream(settings, std::ios::binary) << original;
  std::filesystem::permissions(settings, std::filesystem::perms(0444));
  EXPECT_EQ(run(""), 1);
  const std::string refusal = file_text(directory / "out");
  EXPECT_EQ(refusal, "ecrans-xscreensaver-setup: " + settings.string() +
                         " is read-only: nothing changed (--force replaces it all the same)\n");
  EXPECT_EQ(file_text(settings), original);
  EXPECT_EQ(run("--force"), 0);
  EXPECT_NE(file_text(settings), original);
  EXPECT_EQ(std::filesystem::status(settings).permissions(), std::filesystem::perms(0444));

  std::filesystem::create_directory(directory / "real");
  std::ofstream(directory / "real" / "file", std::ios::binary) << original;
  std::filesystem::remove(settings);
  std::filesystem::create_symlink(directory / "real" / "file", settings);
  EXPECT_EQ(run(""), 0);
  EXPECT_TRUE(std::filesystem::is_symlink(settings));
  EXPECT_NE(file_text(directory / "real" / "file"), original);
  EXPECT_EQ(file_text(directory / "settings.bak"), original);
  EXPECT_FALSE(std::filesystem::exists(directory / "real" / "file.bak"));

  std::filesystem::remove(settings);
  ASSERT_EQ(mkfifo(settings.c_str(), 0644), 0);
  EXPECT_EQ(status_of(start("", "out")), 1);
  EXPECT_NE(file_text(directory / "out").find(" is not a regular file"), std::string::npos) << file_text(directory / "out");

  int ends[2];
  ASSERT_EQ(pipe(ends), 0);
  close(ends[0]);
  const pid_t child = fork();
  if (child == 0) {
    dup2(ends[1], STDOUT_FILENO);
    execl(SETUP_PATH, SETUP_PATH, "--help", static_cast<char*>(nullptr));
    _exit(127);
  }
  close(ends[1]);
  EXPECT_EQ(status_of(child), 0);
}

}  // namespace
