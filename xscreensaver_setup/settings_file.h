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

// Replaces the file's contents at once (a new file renamed over it, with the old file's mode), and
// when `keep_backup`, first copies the old file to PATH.bak; returns the backup's path when one was
// made. A symbolic link is followed: the file it names is replaced. SettingsFileError on any failure,
// leaving the file as it was.
std::optional<std::string> replace_settings_file(const std::string& path, const std::string& contents, bool keep_backup);
