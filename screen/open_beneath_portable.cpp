// open_beneath where no kernel resolves beneath a directory (the web build): the walk that refuses links.
#include "beneath.h"

int open_beneath(int directory, const char* relative, int flags, mode_t mode) {
  return open_refusing_links(directory, relative, flags, mode);
}
