// open_beneath on Linux: the kernel's beneath-resolution, or the walk where the kernel lacks it.
#include "beneath.h"

#include <fcntl.h>
#include <linux/openat2.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>

int open_beneath(int directory, const char* relative, int flags, mode_t mode) {
  open_how how{};
  how.flags = static_cast<uint64_t>(flags | O_CLOEXEC);
  how.mode = (flags & O_CREAT) != 0 ? mode : 0;  // the kernel refuses a mode without O_CREAT
  how.resolve = RESOLVE_BENEATH | RESOLVE_NO_MAGICLINKS;
  const long descriptor = syscall(SYS_openat2, directory, relative, &how, sizeof how);
  if (descriptor < 0 && errno == ENOSYS) return open_refusing_links(directory, relative, flags, mode);
  return static_cast<int>(descriptor);
}
