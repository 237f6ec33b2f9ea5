// Reading and replacing a settings file whole, keeping a backup of what it held.
#pragma once

#include <optional>
#include <stdexcept>
#include <string>

// A settings file that cannot be read or written; the message names the file and the reason.
struct SettingsFileError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// The contents of the file, or nothing when it does not exist; SettingsFileError when it cannot be
// read or is not a regular file.
std::optional<std::string> read_settings_file(const std::string& path);

// Whether the file exists and may not be written: no write permission in its mode (as for root too),
// or none for this user.
bool is_read_only(const std::string& path);

// Replaces the file's contents at once (a new file renamed over it, with the old file's mode); when
// `backup` holds the bytes read before, first writes them to PATH.bak beside the name given, and
// returns that path. A symbolic link is followed: the file it names is replaced, the link and the
// backup stay where the name is. SettingsFileError on any failure, leaving the file as it was.
std::optional<std::string> replace_settings_file(const std::string& path, const std::string& contents,
                                                 const std::optional<std::string>& backup);

// An exclusive lock on PATH.lock (made when missing and left in place), held while the object lives,
// so that two runs never edit the same settings at once: the second waits for the first.
// SettingsFileError when the lock file cannot be opened (or is not a regular file) or locked.
class SettingsLock {
 public:
  explicit SettingsLock(const std::string& path);
  ~SettingsLock();
  SettingsLock(const SettingsLock&) = delete;
  SettingsLock& operator=(const SettingsLock&) = delete;

 private:
  int fd_;
};
