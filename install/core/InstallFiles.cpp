#include "InstallFiles.h"
#include "CopyFolderFiles.h"
#include "HostFolders.h"
#include "InstallerTexts.h"
#include "Utf8Path.h"
#include "VersionTable.h"
#include <vector>

namespace fs = std::filesystem;

namespace {

// A copy into a folder outside the host's plugins folder also names the folder.
bool CopyNamingTarget(InstallerUi& ui, const fs::path& source, const fs::path& target) {
    if (CopyFolderFiles(ui, source, target)) return true;
    ui.Message(texts::kCouldNotCopyTo + std::string("\r") + Utf8FromPath(target), texts::kErrorCaption,
               MessageIcon::Warning, MessageButtons::Ok);
    return false;
}

// The plain files of a package folder, as CopyFolderFiles finds them.
std::vector<fs::path> PlainFiles(const fs::path& folder) {
    std::vector<fs::path> names;
    std::error_code ec;
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        std::error_code fileError;
        if (it->is_regular_file(fileError)) names.push_back(it->path().filename());
    }
    return names;
}

}  // namespace

bool InstallFiles(InstallerUi& ui, Registry& registry, const fs::path& package, int index, const fs::path& root) {
    const HostVersion* version = FindVersion(index);
    if (!version) return false;
    WaitCursor wait(ui);

    const fs::path gen = package / PathFromUtf8(version->gen);
    if (PlainFiles(gen / "plugins").empty()) {
        ui.Message(texts::kNoBuildFor + std::string(version->listText) + texts::kNothingInstalled, texts::kErrorCaption,
                   MessageIcon::Error, MessageButtons::Ok);
        return false;
    }

    const fs::path plugins = root / "plugins";
    for (const char* name : kOldPluginFiles) DeleteFileIfPresent(plugins / name);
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
