// Data files on Windows: open_beneath by a walk that holds each directory and refuses links and
// junctions, over the C runtime's descriptors.
#include <windows.h>
#include <fcntl.h>
#include <io.h>

#include <cerrno>
#include <string>
#include <string_view>
#include <vector>

#include "beneath.h"
#include "windows_names.h"

namespace {

// The errno of a Win32 error from opening or reading a file.
int errno_of(DWORD error) {
  switch (error) {
    case ERROR_FILE_NOT_FOUND: case ERROR_PATH_NOT_FOUND: case ERROR_INVALID_NAME: case ERROR_BAD_PATHNAME:
      return ENOENT;
    case ERROR_DIRECTORY: return ENOTDIR;
    case ERROR_ACCESS_DENIED: case ERROR_SHARING_VIOLATION: case ERROR_LOCK_VIOLATION: return EACCES;
    case ERROR_WRITE_PROTECT: return EROFS;
    case ERROR_TOO_MANY_OPEN_FILES: return EMFILE;
    default: return EIO;
  }
}

// Sets errno and gives -1, for the returns of the calls below.
int failed(int error) {
  errno = error;
  return -1;
}

// The handles of the directories a walk passed through: while they are held (without sharing
// deletion) none of them can be renamed, removed or replaced by a link.
struct HeldHandles {
  std::vector<HANDLE> handles;
  HeldHandles() = default;
  HeldHandles(const HeldHandles&) = delete;
  HeldHandles& operator=(const HeldHandles&) = delete;
  ~HeldHandles() {
    for (HANDLE handle : handles) CloseHandle(handle);
  }
};

// The whole path of an open file or directory in the \\?\ form, in which names are taken as they
// stand: device names such as CON, trailing dots and spaces are no different from other names.
std::wstring path_of(HANDLE opened) {
  // The system says how long the path is when it does not fit (the room counting its terminator).
  std::wstring path;
  for (;;) {
    const DWORD count = GetFinalPathNameByHandleW(opened, path.data(), static_cast<DWORD>(path.size()),
                                                  FILE_NAME_NORMALIZED | VOLUME_NAME_DOS);
    if (count == 0) return {};
    if (count < path.size()) {
      path.resize(count);
      return path;
    }
    path.resize(count);
  }
}

// Whether the opened name is a link of any kind (a symbolic link, a junction, a mount point): the
// reparse points that name another place.
bool is_link(HANDLE handle) {
  FILE_ATTRIBUTE_TAG_INFO tag{};
  if (!GetFileInformationByHandleEx(handle, FileAttributeTagInfo, &tag, sizeof tag)) return false;
  return (tag.FileAttributes & FILE_ATTRIBUTE_REPARSE_POINT) != 0 && IsReparseTagNameSurrogate(tag.ReparseTag);
}

// Whether the system names the opened file by the path it was opened with (in any case): a name
// that led elsewhere, through a link that was followed, is named by where it led.
bool is_named(HANDLE handle, const std::wstring& path) {
  const std::wstring final_path = path_of(handle);
  return !final_path.empty() &&
         CompareStringOrdinal(final_path.c_str(), static_cast<int>(final_path.size()), path.c_str(),
                              static_cast<int>(path.size()), TRUE) == CSTR_EQUAL;
}

bool is_directory(HANDLE handle) {
  BY_HANDLE_FILE_INFORMATION information{};
  return GetFileInformationByHandle(handle, &information) &&
         (information.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
}

// A C runtime descriptor owning the handle (closed with it), or -1 with errno.
int descriptor_of(HANDLE handle, int flags) {
  const int mode = (flags & (O_RDWR | O_WRONLY)) == 0 ? _O_RDONLY : 0;
  const int descriptor = _open_osfhandle(reinterpret_cast<intptr_t>(handle), mode);
  if (descriptor < 0) {
    CloseHandle(handle);
    return failed(EMFILE);
  }
  return descriptor;
}

}  // namespace

int open_directory(const std::filesystem::path& directory) {
  const HANDLE handle = CreateFileW(directory.c_str(), FILE_READ_ATTRIBUTES, FILE_SHARE_READ | FILE_SHARE_WRITE,
                                    nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
  if (handle == INVALID_HANDLE_VALUE) return failed(errno_of(GetLastError()));
  if (!is_directory(handle)) {
    CloseHandle(handle);
    return failed(ENOTDIR);
  }
  return descriptor_of(handle, O_RDONLY);
}

// Each directory name is opened without following a link and held until the last name is open;
// a link or a junction among the names, the last one included, fails with ELOOP, and so does a name
// that the system resolved elsewhere all the same. A name with a colon (another stream of a file) is
// no data file name; a directory as the last name fails with EISDIR unless O_DIRECTORY asks for one.
int open_beneath(int directory, const char* relative, int flags, mode_t) {
  const auto base = reinterpret_cast<HANDLE>(_get_osfhandle(directory));
  if (base == INVALID_HANDLE_VALUE) return failed(EBADF);
  std::wstring path = path_of(base);
  if (path.empty()) return failed(errno_of(GetLastError()));
  HeldHandles held;
  std::string_view rest(relative);
  for (;;) {
    const size_t separator = rest.find('/');
    const std::string_view name = rest.substr(0, separator);
    const bool last = separator == std::string_view::npos;
    if (name != ".") {
      const std::wstring wide_name = utf16_of(name);
      if (wide_name.empty() || wide_name.find(L':') != std::wstring::npos) return failed(ENOENT);
      path += L'\\';
      path += wide_name;
    }
    const bool want_directory = !last || (flags & O_DIRECTORY) != 0;
    DWORD access = FILE_READ_ATTRIBUTES;
    if (last && (flags & O_PATH) == 0) {
      access = (flags & O_RDWR) != 0     ? GENERIC_READ | GENERIC_WRITE
               : (flags & O_WRONLY) != 0 ? GENERIC_WRITE
                                         : GENERIC_READ;
    }
    const DWORD disposition = last && (flags & O_CREAT) != 0 ? OPEN_ALWAYS : OPEN_EXISTING;
    // Directories open only with backup semantics; a directory as the last name is then told apart.
    const HANDLE handle = CreateFileW(path.c_str(), access, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, disposition,
                                      FILE_FLAG_OPEN_REPARSE_POINT | FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    if (handle == INVALID_HANDLE_VALUE) return failed(errno_of(GetLastError()));
    const auto refuse = [&](int error) {
      CloseHandle(handle);
      return failed(error);
    };
    if (is_link(handle) || !is_named(handle, path)) return refuse(ELOOP);
    if (want_directory && !is_directory(handle)) return refuse(ENOTDIR);
    if (!want_directory && is_directory(handle)) return refuse(EISDIR);
    if (last) return descriptor_of(handle, flags);
    held.handles.push_back(handle);
    rest = rest.substr(separator + 1);
  }
}

ssize_t read_at(int descriptor, void* buffer, size_t count, off_t offset) {
  const auto handle = reinterpret_cast<HANDLE>(_get_osfhandle(descriptor));
  if (handle == INVALID_HANDLE_VALUE) return failed(EBADF);
  OVERLAPPED at{};
  at.Offset = static_cast<DWORD>(offset);
  DWORD got = 0;
  if (!ReadFile(handle, buffer, static_cast<DWORD>(count), &got, &at)) {
    const DWORD error = GetLastError();
    return error == ERROR_HANDLE_EOF ? 0 : failed(errno_of(error));
  }
  return static_cast<ssize_t>(got);
}

// Reads of a file never wait on Windows: there is nothing to clear.
void clear_nonblocking(int) {}
