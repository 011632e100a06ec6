#pragma once
#include "InstallerUi.h"
#include "Registry.h"
#include <filesystem>
#include <string>

// Where the host and its folders are.

// True when folder holds the host's program, 3dsmax.exe or else 3dsviz.exe.
// An empty folder text is no host: it would otherwise mean the current folder.
bool HostFound(InstallerUi& ui, const std::filesystem::path& folder);

// The key below HKEY_LOCAL_MACHINE that names the root folder of a host version.
std::string hostRegistryKey(std::string_view registryVersion);
inline constexpr const char* kInstallDirValue = "InstallDir";

// The shell-folders key below HKEY_CURRENT_USER and its local application data value.
inline constexpr const char* kShellFoldersKey = "Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\Shell Folders";
inline constexpr const char* kLocalAppDataValue = "Local AppData";

// The host's root folder as its registry key records it; empty for a version
// that is not found through the registry, or when the key or value is missing.
std::string RegistryInstallDir(Registry& registry, int index);

// The folder for the plug-in configuration files: root/plugcfg when
// hostFolder is set or the version keeps no per-user configuration, else the
// version's per-user folder (empty when the user's local application data
// folder is unknown).
std::filesystem::path ConfigFolder(Registry& registry, int index, const std::filesystem::path& root,
                                   bool hostFolder);
