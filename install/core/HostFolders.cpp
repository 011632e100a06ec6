#include "HostFolders.h"
#include "Utf8Path.h"
#include "VersionTable.h"
#include <algorithm>
#include <cctype>
#include <optional>

namespace fs = std::filesystem;

bool HostFound(InstallerUi& ui, const fs::path& folder) {
    WaitCursor wait(ui);
    if (folder.empty()) return false;
    std::error_code ec;
    return fs::is_regular_file(folder / "3dsmax.exe", ec) || fs::is_regular_file(folder / "3dsviz.exe", ec);
}

std::string hostRegistryKey(std::string_view registryVersion) {
    return "Software\\Autodesk\\3DSMAX\\" + std::string(registryVersion) + "\\MAX-1:409";
}

std::string RegistryInstallDir(Registry& registry, int index) {
    const HostVersion* v = findVersion(index);
    if (!v || v->registryVersion.empty()) return {};
    const RegistryView view = v->hostBits == 64 ? RegistryView::Bits64 : RegistryView::Bits32;
    return registry.readText(RegistryRoot::LocalMachine, hostRegistryKey(v->registryVersion), kInstallDirValue, view);
}

namespace {

std::string folded(const fs::path& name) {
    std::string s = utf8FromPath(name);
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return char(std::tolower(c)); });
    return s;
}

// The first name of the folder's listing. Windows lists NTFS folders in
// name order; sorting here makes the choice the same on every file system.
std::optional<fs::path> firstEntry(const fs::path& folder) {
    std::error_code ec;
    std::optional<fs::path> first;
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        fs::path name = it->path().filename();
        if (!first || folded(name) < folded(*first)) first = std::move(name);
    }
    return first;
}

}  // namespace

fs::path ConfigFolder(Registry& registry, int index, const fs::path& root, bool hostFolder) {
    const HostVersion* v = findVersion(index);
    if (hostFolder || index < kFirstPerUserVersion || !v) return root / "plugcfg";
    const std::string appData =
        registry.readTextCreatingKey(RegistryRoot::CurrentUser, kShellFoldersKey, kLocalAppDataValue);
    if (appData.empty()) return {};
    const fs::path user = joinBackslashed(pathFromUtf8(appData), v->userConfigFolder);
    std::error_code ec;
    if (fs::is_directory(user / "enu", ec)) return user / "enu" / "plugcfg";
    // The host names this folder after its language; any language it made will do.
    if (std::optional<fs::path> first = firstEntry(user)) return user / *first / "plugcfg";
    // No entry: a folder that cannot exist, so the per-user copy is skipped.
    return user / "plugcfg";
}
