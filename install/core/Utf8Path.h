#pragma once
#include <filesystem>
#include <string>
#include <string_view>

// Texts of the installer are UTF-8 on every platform; these convert at the
// border to the file system's own encoding.
std::filesystem::path pathFromUtf8(std::string_view text);
std::string utf8FromPath(const std::filesystem::path& path);

// base joined with a relative path written with backslashes, such as
// "\Autodesk\3dsmax\9 - 32bit\" (empty components are skipped).
std::filesystem::path joinBackslashed(const std::filesystem::path& base, std::string_view relative);
