// Opening a file beneath a directory, never through a name or a link that leads out of it.
#pragma once

#include <sys/types.h>

// Opens `relative` (names separated by '/', none of them "..") beneath the directory `directory` with
// the open(2) `flags` and `mode`: the kernel follows a link only while it stays beneath the
// directory, and never a /proc magic link. Where the kernel cannot resolve beneath a directory, it
// falls back to open_refusing_links. Returns the new descriptor (close-on-exec), or -1 with errno:
// EXDEV for a path or link that leads out, ELOOP for a link that is not followed.
int open_beneath(int directory, const char* relative, int flags, mode_t mode = 0);

// Opens `relative` beneath `directory` one name at a time without following any link: a link among
// the names, the last one included, fails with ELOOP. Otherwise as open_beneath.
int open_refusing_links(int directory, const char* relative, int flags, mode_t mode = 0);
