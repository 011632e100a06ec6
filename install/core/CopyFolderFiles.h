#pragma once
#include "InstallerUi.h"
#include <filesystem>
#include <system_error>

// Copies the files of source (not its sub-folders; hidden, system and
// read-only files too) into target, created with its parents, replacing
// files of the same name. On the first failure shows the copy error and
// answers false; a missing or empty source copies nothing and answers true.
bool CopyFolderFiles(InstallerUi& ui, const std::filesystem::path& source, const std::filesystem::path& target);

// Copies one file over whatever file of that name is at target. A read-only
// file in the way is replaced too: copies keep the package's attributes, so a
// package from read-only media would otherwise block every later install.
bool replaceFileWithCopy(const std::filesystem::path& from, const std::filesystem::path& to, std::error_code& ec);

// Deletes a file, read-only or not; a missing file or a folder is left alone.
void deleteFileIfPresent(const std::filesystem::path& file);
