// Opening a file beneath a directory, never through a name or a link that leads out of it.
#pragma once

#include <sys/types.h>

#include <cstddef>
#include <filesystem>

#ifdef _WIN32
// Open flags that Windows lacks. O_PATH | O_DIRECTORY asks for a directory to resolve beneath; the
// others need nothing there: a file beneath a directory is never a FIFO or a terminal, no handle is
// inherited by another program, and every name is checked for links anyway.
inline constexpr int O_PATH = 0x01000000, O_DIRECTORY = 0x02000000;
inline constexpr int O_NOFOLLOW = 0, O_NONBLOCK = 0, O_NOCTTY = 0, O_CLOEXEC = 0;
#endif

// Opens the directory itself, for open_beneath: a descriptor or -1 with errno.
int open_directory(const std::filesystem::path& directory);

// Opens `relative` (names separated by '/', none of them "..") beneath the directory `directory` with
// the open(2) `flags` and `mode`: the kernel follows a link only while it stays beneath the
// directory, and never a /proc magic link. Where the kernel cannot resolve beneath a directory, it
// falls back to open_refusing_links; on Windows every symbolic link and junction is refused so.
// Returns the new descriptor (close-on-exec), or -1 with errno: EXDEV for a path or link that leads
// out, ELOOP for a link that is not followed.
int open_beneath(int directory, const char* relative, int flags, mode_t mode = 0);

// Opens `relative` beneath `directory` one name at a time without following any link: a link among
// the names, the last one included, fails with ELOOP. Otherwise as open_beneath.
int open_refusing_links(int directory, const char* relative, int flags, mode_t mode = 0);

// Reads up to `count` bytes at `offset` of the open file: the count read, 0 at the end, or -1 with errno.
ssize_t read_at(int descriptor, void* buffer, size_t count, off_t offset);

// Makes reads of a descriptor opened with O_NONBLOCK wait as usual again.
void clear_nonblocking(int descriptor);
