// Names on Windows: UTF-8 text in the UTF-16 of the system's calls, and the running file's path.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

// The UTF-16 form of UTF-8 text; empty for empty text and for malformed bytes.
std::wstring utf16_of(std::string_view utf8);

// The whole path of the running executable, however long; nothing when the system cannot tell it.
std::optional<std::filesystem::path> executable_path();
