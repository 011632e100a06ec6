#include "InstallFiles.h"
#include "CopyFolderFiles.h"
#include "HostFolders.h"
#include "InstallerTexts.h"
#include "Utf8Path.h"
#include "VersionTable.h"

namespace fs = std::filesystem;

namespace {

// A copy into a folder outside the host's plugins folder also names the folder.
bool CopyNamingTarget(InstallerUi& ui, const fs::path& source, const fs::path& target) {
    if (CopyFolderFiles(ui, source, target)) return true;
    ui.Message(texts::kCouldNotCopyTo + std::string("\r") + Utf8FromPath(target), texts::kErrorCaption,
               MessageIcon::Warning, MessageButtons::Ok);
    return false;
}

}  // namespace

bool InstallFiles(InstallerUi& ui, Registry& registry, const fs::path& package, int index, const fs::path& root) {
    const HostVersion* version = FindVersion(index);
    if (!version) return false;
    WaitCursor wait(ui);

    const fs::path plugins = root / "plugins";
    for (const char* name : kOldPluginFiles) DeleteFileIfPresent(plugins / name);

    const fs::path gen = package / PathFromUtf8(version->gen);
    if (!CopyFolderFiles(ui, gen / "plugins", plugins)) return false;

    const fs::path shaders = gen / "shaders";
    std::error_code ec;
    if (fs::exists(shaders / "include" / "AShader.mi", ec)) {
        const fs::path autoload = root / "mentalray" / "shaders_autoload";
        if (!CopyNamingTarget(ui, shaders / "include", autoload / "include")) return false;
        if (!CopyNamingTarget(ui, shaders / "shaders", autoload / "shaders")) return false;
    }

    const fs::path packageConfig = package / "plugcfg";
    const fs::path userConfig = ConfigFolder(registry, index, root, false);
    if (!userConfig.empty() && fs::is_directory(userConfig, ec) && !CopyNamingTarget(ui, packageConfig, userConfig))
        return false;
    if (index < kFirstPerUserVersion) return true;

    return CopyNamingTarget(ui, packageConfig, ConfigFolder(registry, index, root, true));
}
