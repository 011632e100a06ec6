#pragma once
#include "InstallerUi.h"
#include "Registry.h"
#include <array>
#include <filesystem>

// Files of earlier releases that a new install removes from the host's
// plugins folder, in this order: the Look and Surf modifiers once came as
// libraries of their own, and Umbrex and the camera utility are replaced by
// whatever the package holds.
inline constexpr std::array<const char*, 4> kOldPluginFiles{"Cdcam.dlm", "Cdsurf.dlm", "Umbrex.dlo", "Arbcam.dlu"};

// Installs the package's files for the host version `index` into the host
// at root: old plug-ins out, the generation's plug-ins and mental ray shaders
// in, the configuration files into the per-user and the host's folder. Each
// failure has shown its message; whatever was done before it stays done.
bool InstallFiles(InstallerUi& ui, Registry& registry, const std::filesystem::path& package, int index,
                  const std::filesystem::path& root);
