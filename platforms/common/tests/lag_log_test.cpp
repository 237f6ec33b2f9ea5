// Tests of opening the lag log: never waiting on a FIFO or a device, never stopping the program.
#include "common/lag_log.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

// What ECRANS_LAG_LOG names, and the end of the line written to standard error ("" for none).
struct Case {
  std::string what, path, complaint;
};

TEST(LagLog, OpensOnlyARegularFileAndOtherwiseRunsOnWithOneLine) {
  const std::filesystem::path folder = std::filesystem::temp_directory_path() / ("lag_log_test." + std::to_string(getpid()));
  std::filesystem::create_directories(folder);
  ASSERT_EQ(mkfifo((folder / "fifo").c_str(), 0644), 0);
  ASSERT_EQ(mkfifo((folder / "read_fifo").c_str(), 0644), 0);
  // A FIFO with a reader opens at once for writing: it must be refused as not a regular file.
  const int reader = open((folder / "read_fifo").c_str(), O_RDONLY | O_NONBLOCK);
  ASSERT_GE(reader, 0);
  std::ofstream(folder / "old") << "old lines\n";
  const Case cases[] = {
      {"a FIFO nobody reads", (folder / "fifo").string(), ": No such device or address: no lag log is written\n"},
      {"a FIFO with a reader", (folder / "read_fifo").string(), ": not a regular file: no lag log is written\n"},
      {"a device", "/dev/null", ": not a regular file: no lag log is written\n"},
      {"a folder", folder.string(), ": Is a directory: no lag log is written\n"},
      {"a missing folder", (folder / "none" / "lag").string(), ": No such file or directory: no lag log is written\n"},
      {"a new file", (folder / "new").string(), ""},
      {"an old file", (folder / "old").string(), ""},
  };
  for (const Case& c : cases) {
    ASSERT_EQ(setenv("ECRANS_LAG_LOG", c.path.c_str(), 1), 0);
    testing::internal::CaptureStderr();
    {
      LagLog log;
      log.open();
      log.start_present();
      log.note_changed_pixels();
    }
    const std::string complaint = testing::internal::GetCapturedStderr();
    if (c.complaint.empty()) {
      EXPECT_EQ(complaint, "") << c.what;
      EXPECT_TRUE(std::filesystem::is_regular_file(c.path)) << c.what;
      EXPECT_EQ(std::filesystem::file_size(c.path), 0u) << c.what << ": emptied";
    } else {
      EXPECT_TRUE(complaint.find("ECRANS_LAG_LOG=" + c.path + ": ") != std::string::npos) << c.what << ": " << complaint;
      EXPECT_TRUE(complaint.ends_with(c.complaint)) << c.what << ": " << complaint;
      EXPECT_EQ(std::count(complaint.begin(), complaint.end(), '\n'), 1) << c.what;
    }
  }
  unsetenv("ECRANS_LAG_LOG");
  close(reader);
  std::filesystem::remove_all(folder);
}

}  // namespace
