// Tests of opening beneath a directory: links that stay inside, links that lead out, magic links.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <string>
#include <utility>

#include "beneath.h"
#include "scratch_drive.h"

namespace fs = std::filesystem;

namespace {

// A directory "inside" holding a file, a subdirectory and links, beside a file "outside.txt" that
// must not be reached from it.
class Beneath : public ::testing::Test {
 protected:
  void SetUp() override {
    inside = root / "inside";
    fs::create_directories(inside / "sub");
    std::ofstream(inside / "sub" / "real.txt") << "inside";
    std::ofstream(root / "outside.txt") << "outside";
    fs::create_symlink("sub/real.txt", inside / "link_in.txt");
    fs::create_symlink("../sub/real.txt", inside / "sub" / "link_up_in.txt");
    fs::create_symlink("sub", inside / "dir_in");
    fs::create_symlink((root / "outside.txt").string(), inside / "absolute_out.txt");
    fs::create_symlink((inside / "sub" / "real.txt").string(), inside / "absolute_in.txt");
    fs::create_symlink("../outside.txt", inside / "relative_out.txt");
    fs::create_symlink(root.string(), inside / "dir_out");
    fs::create_symlink("/dev/zero", inside / "zero");
    fs::create_symlink((root / "made.txt").string(), inside / "dangling_out.txt");
    fs::create_symlink("sub/made.txt", inside / "dangling_in.txt");
    directory = open(inside.c_str(), O_PATH | O_DIRECTORY);
    ASSERT_GE(directory, 0);
  }
  void TearDown() override { close(directory); }

  // What opening `relative` for reading gives: the file's text, or the errno name of the failure.
  std::string outcome(int (*opener)(int, const char*, int, mode_t), const char* relative) const {
    const int descriptor = opener(directory, relative, O_RDONLY, 0);
    if (descriptor < 0) {
      const int error = errno;
      for (const auto& [code, name] : {std::pair{EXDEV, "EXDEV"}, {ELOOP, "ELOOP"}, {ENOENT, "ENOENT"}})
        if (error == code) return name;
      return "errno " + std::to_string(error);
    }
    char buffer[16];
    const ssize_t count = read(descriptor, buffer, sizeof buffer);
    close(descriptor);
    return count < 0 ? "read failed" : std::string(buffer, static_cast<size_t>(count));
  }

  const ScratchDrive scratch;
  const fs::path root = scratch.path();
  fs::path inside;
  int directory = -1;
};

TEST_F(Beneath, FollowsOnlyLinksThatStayInside) {
  struct Case {
    const char* relative;
    const char* beneath;          // open_beneath
    const char* refusing_links;   // open_refusing_links
  };
  const Case cases[] = {
      {"sub/real.txt", "inside", "inside"},
      {"link_in.txt", "inside", "ELOOP"},
      {"sub/link_up_in.txt", "inside", "ELOOP"},
      {"dir_in/real.txt", "inside", "ELOOP"},
      {"absolute_out.txt", "EXDEV", "ELOOP"},
      {"absolute_in.txt", "EXDEV", "ELOOP"},  // an absolute link is refused even when it names a place inside
      {"relative_out.txt", "EXDEV", "ELOOP"},
      {"dir_out/outside.txt", "EXDEV", "ELOOP"},
      {"zero", "EXDEV", "ELOOP"},
      {"missing.txt", "ENOENT", "ENOENT"},
      {"sub/missing/x.txt", "ENOENT", "ENOENT"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(outcome(open_beneath, c.relative), c.beneath) << c.relative;
    EXPECT_EQ(outcome(open_refusing_links, c.relative), c.refusing_links) << c.relative;
  }
}

TEST_F(Beneath, CreatesThroughADanglingLinkOnlyInside) {
  for (const auto opener : {open_beneath, open_refusing_links}) {
    const int out = opener(directory, "dangling_out.txt", O_RDWR | O_CREAT, 0644);
    EXPECT_LT(out, 0);
    EXPECT_TRUE(errno == EXDEV || errno == ELOOP) << errno;
    EXPECT_FALSE(fs::exists(root / "made.txt"));
  }
  EXPECT_LT(open_refusing_links(directory, "dangling_in.txt", O_RDWR | O_CREAT, 0644), 0);
  EXPECT_FALSE(fs::exists(inside / "sub" / "made.txt")) << "the fallback follows no link";
  const int in = open_beneath(directory, "dangling_in.txt", O_RDWR | O_CREAT, 0644);
  ASSERT_GE(in, 0);
  close(in);
  EXPECT_TRUE(fs::is_regular_file(inside / "sub" / "made.txt"));
}

// The links of /proc that name open files directly are never followed, even beneath their directory.
TEST(BeneathProc, RefusesMagicLinks) {
  const int proc = open("/proc/self", O_PATH | O_DIRECTORY);
  ASSERT_GE(proc, 0);
  const int target = open("/dev/null", O_RDONLY);
  ASSERT_GE(target, 0);
  const std::string relative = "fd/" + std::to_string(target);
  const int descriptor = open_beneath(proc, relative.c_str(), O_RDONLY);
  const int error = errno;
  if (descriptor >= 0) close(descriptor);
  close(target);
  close(proc);
  EXPECT_LT(descriptor, 0);
  EXPECT_EQ(error, ELOOP);
}

}  // namespace
