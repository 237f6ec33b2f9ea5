// Whole-file reading and atomic replacement of a settings file, with its backup.
#include "settings_file.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <vector>

namespace {

// Reads a file whole, and replaces one by writing a complete new file beside it and renaming that
// over the name, so that a reader finds the old bytes or the new ones and no mixture. Errors
// become SettingsFileError through one helper, which takes the reason from errno. The lock sits on
// a separate file because each rename puts a new inode under the settings name, and a lock on the
// settings file itself would stay with the old one.
[[noreturn]] void fail(const std::string& path, const std::string& what) {
  throw SettingsFileError(path + ": " + what + ": " + std::strerror(errno));
}

// Writes all of `contents` to a new file beside `target` with the given mode and renames it over
// `target`; the new file is removed again on any failure.
void write_and_rename(const std::string& target, const std::string& contents, mode_t mode) {
  // mkstemp overwrites the six X's in place, so this string then holds the real name. The file
  // lies beside the target because rename cannot cross file systems.
  std::string temporary = target + ".XXXXXX";
  const int fd = mkstemp(temporary.data());
  if (fd < 0) fail(target, "cannot make a new file beside it");
  const auto give_up = [&](const char* what) {
    // close and unlink may change errno, which fail reads for its message.
    const int saved = errno;
    close(fd);
    unlink(temporary.c_str());
    errno = saved;
    fail(target, what);
  };
  // write may take fewer bytes than asked: if 4096 of 10000 go out, the next call asks for the
  // remaining 5904.
  for (size_t written = 0; written < contents.size();) {
    const ssize_t n = write(fd, contents.data() + written, contents.size() - written);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) give_up("cannot be written");
    written += static_cast<size_t>(n);
  }
  // mkstemp makes the file with mode 0600, and fchmod sets the wanted mode whatever the umask.
  // fsync comes before the rename so that the name does not lead to data still unwritten.
  if (fchmod(fd, mode) != 0 || fsync(fd) != 0) give_up("cannot be written");
  if (close(fd) != 0) {
    unlink(temporary.c_str());
    fail(target, "cannot be written");
  }
  if (std::rename(temporary.c_str(), target.c_str()) != 0) {
    const int saved = errno;
    unlink(temporary.c_str());
    errno = saved;
    fail(target, "cannot be replaced");
  }
}

}  // namespace

std::optional<std::string> read_settings_file(const std::string& path) {
  // With O_NONBLOCK, opening a FIFO that has no writer returns at once, and the check for a
  // regular file then refuses it.
  const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  if (fd < 0 && errno == ENOENT) return std::nullopt;
  if (fd < 0) fail(path, "cannot be read");
  struct stat status;
  if (fstat(fd, &status) != 0 || !S_ISREG(status.st_mode)) {
    close(fd);
    // A successful fstat on a FIFO or directory sets no errno, so fail needs one given here.
    errno = EINVAL;
    fail(path, "is not a regular file");
  }
  std::string contents;
  char buffer[4096];
  for (;;) {
    const ssize_t n = read(fd, buffer, sizeof buffer);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      const int saved = errno;
      close(fd);
      errno = saved;
      fail(path, "cannot be read");
    }
    if (n == 0) break;
    contents.append(buffer, static_cast<size_t>(n));
  }
  close(fd);
  return contents;
}

bool is_read_only(const std::string& path) {
  struct stat status;
  if (stat(path.c_str(), &status) != 0) return false;
  // Mode 0444 & 0222 is 0, which counts as read-only even for root, whom access would let through.
  // Mode 0644 leaves 0200, and access decides.
  return (status.st_mode & 0222) == 0 || access(path.c_str(), W_OK) != 0;
}

std::optional<std::string> replace_settings_file(const std::string& path, const std::string& contents,
                                                 const std::optional<std::string>& backup) {
  std::error_code error;
  // canonical needs an existing file, so a new one keeps the path as given.
  const std::string target = std::filesystem::exists(path, error) ? std::filesystem::canonical(path, error).string() : path;
  if (error) fail(path, "cannot be resolved");
  mode_t mode = 0644;
  struct stat status;
  if (stat(target.c_str(), &status) == 0) {
    // Drops the file type bits: 0100644 becomes 0644.
    mode = status.st_mode & 07777;
  } else if (errno != ENOENT) {
    fail(target, "cannot be read");
  }
  std::optional<std::string> backup_path;
  if (backup) {
    backup_path = path + ".bak";
    // The backup is complete before the target is touched; a failure here throws and leaves the
    // target alone.
    write_and_rename(*backup_path, *backup, mode);
  }
  write_and_rename(target, contents, mode);
  return backup_path;
}

SettingsLock::SettingsLock(const std::string& path) {
  const std::string lock = path + ".lock";
  fd_ = open(lock.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NONBLOCK | O_NOFOLLOW, 0600);
  if (fd_ < 0) fail(lock, "cannot be opened as a lock");
  struct stat status;
  if (fstat(fd_, &status) != 0 || !S_ISREG(status.st_mode)) {
    // The destructor does not run when a constructor throws, so each failure after the open closes
    // the descriptor itself.
    close(fd_);
    errno = EINVAL;
    fail(lock, "is not a regular file");
  }
  int locked;
  while ((locked = flock(fd_, LOCK_EX)) != 0 && errno == EINTR) {
  }
  if (locked != 0) {
    const int saved = errno;
    close(fd_);
    errno = saved;
    fail(lock, "cannot be locked");
  }
}

// Closing the descriptor releases the lock. The lock file stays, since removing it could let a
// waiting run lock the old inode while another locks a new file.
SettingsLock::~SettingsLock() { close(fd_); }
