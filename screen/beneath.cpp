// Opening beneath a directory by a walk that refuses every link (open_beneath: open_beneath_*.cpp), and
// the descriptor calls of POSIX systems that data files need.
#include "beneath.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <string>
#include <string_view>

int open_refusing_links(int directory, const char* relative, int flags, mode_t mode) {
  std::string_view rest(relative);
  int current = directory;
  // Closes a directory descriptor of the walk (not the caller's), keeping errno.
  const auto release = [&](int descriptor) {
    if (descriptor == directory) return;
    const int saved = errno;
    close(descriptor);
    errno = saved;
  };
  while (true) {
    const size_t separator = rest.find('/');
    const std::string name(rest.substr(0, separator));
    if (separator == std::string_view::npos) {
      const int descriptor = openat(current, name.c_str(), flags | O_NOFOLLOW | O_CLOEXEC, mode);
      release(current);
      return descriptor;
    }
    const int next = openat(current, name.c_str(), O_PATH | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (next < 0) {
      // A link to a directory is no directory without following it: say it is a refused link.
      int error = errno;
      struct stat status {};
      if (error == ENOTDIR && fstatat(current, name.c_str(), &status, AT_SYMLINK_NOFOLLOW) == 0 &&
          S_ISLNK(status.st_mode))
        error = ELOOP;
      release(current);
      errno = error;
      return -1;
    }
    release(current);
    current = next;
    rest = rest.substr(separator + 1);
  }
}

int open_directory(const std::filesystem::path& directory) {
  return open(directory.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC);
}

ssize_t read_at(int descriptor, void* buffer, size_t count, off_t offset) {
  return pread(descriptor, buffer, count, offset);
}

void clear_nonblocking(int descriptor) { fcntl(descriptor, F_SETFL, fcntl(descriptor, F_GETFL) & ~O_NONBLOCK); }
