#include "InstallFiles.h"
#include "CopyFolderFiles.h"
#include "HostFolders.h"
#include "InstallerTexts.h"
#include "OutsideLink.h"
#include "Utf8Path.h"
#include "VersionTable.h"
#include <optional>
#include <vector>

namespace fs = std::filesystem;

namespace {

// One copy of a package folder's files. A copy into a folder other than the
// host's plugins folder also names the folder when it fails. Links are checked
// against `within`: the host's root, or the per-user folder itself.
struct CopyStep {
    fs::path source;
    fs::path target;
    fs::path within;
    bool namesTarget;
};

bool runCopy(InstallerUi& ui, const CopyStep& step) {
    if (CopyFolderFiles(ui, step.source, step.target)) return true;
    if (step.namesTarget)
        ui.message(texts::kCouldNotCopyTo + std::string("\r") + utf8FromPath(step.target), texts::kErrorCaption,
                   MessageIcon::Warning, MessageButtons::Ok);
    return false;
}

// The plain files of a package folder, as CopyFolderFiles finds them.
std::vector<fs::path> plainFiles(const fs::path& folder) {
    std::vector<fs::path> names;
    std::error_code ec;
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        std::error_code fileError;
        if (it->is_regular_file(fileError)) names.push_back(it->path().filename());
    }
    return names;
}

// The first link that the install would delete or write through and that
// leads outside the folder it belongs to.
std::optional<OutsideLink> linkLeadingOut(const fs::path& root, const fs::path& plugins,
                                          const std::vector<CopyStep>& copies) {
    std::error_code ec;
    for (const char* name : kOldPluginFiles)
        if (fs::exists(plugins / name, ec))
            if (auto link = findOutsideLink(root, plugins / name)) return link;
    for (const CopyStep& step : copies) {
        if (auto link = findOutsideLink(step.within, step.target)) return link;
        for (const fs::path& name : plainFiles(step.source))
            if (auto link = findOutsideLink(step.within, step.target / name)) return link;
    }
    return std::nullopt;
}

}  // namespace

bool InstallFiles(InstallerUi& ui, Registry& registry, const fs::path& package, int index, const fs::path& root) {
    const HostVersion* version = findVersion(index);
    if (!version) return false;
    WaitCursor wait(ui);

    const fs::path gen = package / pathFromUtf8(version->gen);
    if (plainFiles(gen / "plugins").empty()) {
        ui.message(texts::kNoBuildFor + std::string(version->listText) + texts::kNothingInstalled, texts::kErrorCaption,
                   MessageIcon::Error, MessageButtons::Ok);
        return false;
    }

    // Every copy, in order, is known before anything changes.
    const fs::path plugins = root / "plugins";
    std::vector<CopyStep> copies{{gen / "plugins", plugins, root, false}};
    const fs::path shaders = gen / "shaders";
    std::error_code ec;
    if (fs::exists(shaders / "include" / "AShader.mi", ec)) {
        const fs::path autoload = root / "mentalray" / "shaders_autoload";
        copies.push_back({shaders / "include", autoload / "include", root, true});
        copies.push_back({shaders / "shaders", autoload / "shaders", root, true});
    }
    const fs::path packageConfig = package / "plugcfg";
    const fs::path userConfig = ConfigFolder(registry, index, root, false);
    if (!userConfig.empty() && fs::is_directory(userConfig, ec))
        copies.push_back({packageConfig, userConfig, index < kFirstPerUserVersion ? root : userConfig, true});
    if (index >= kFirstPerUserVersion)
        copies.push_back({packageConfig, ConfigFolder(registry, index, root, true), root, true});

    // Nothing is deleted or written through a link that leads elsewhere: the
    // install stops before its first change.
    if (const std::optional<OutsideLink> link = linkLeadingOut(root, plugins, copies)) {
        ui.message(
            texts::kLinkOutside + std::string("\r") + utf8FromPath(link->link) + " -> " + utf8FromPath(link->leadsTo),
            texts::kErrorCaption, MessageIcon::Error, MessageButtons::Ok);
        return false;
    }

    for (const char* name : kOldPluginFiles) deleteFileIfPresent(plugins / name);
    for (const CopyStep& step : copies)
        if (!runCopy(ui, step)) return false;
    return true;
}
