/*
 * Carries the user's choices from the first window to the finished install. Call start first:
 * version_ begins at -1, which InstallFiles refuses. versionChange fills dir_ from the registry,
 * setDir may replace it, and installClick uses whatever both fields hold at that moment.
 */
#include "InstallerApp.h"
#include "HostFolders.h"
#include "InstallFiles.h"
#include "InstallerTexts.h"
#include "Utf8Path.h"
#include "VersionTable.h"
#include <fstream>

namespace fs = std::filesystem;

bool loadReadme(const fs::path& package, std::string& text) {
    text.clear();
    const fs::path file = package / "readme.txt";
    std::error_code ec;
    const fs::file_status status = fs::status(file, ec);
    if (!fs::exists(status)) return true;
    // A folder opens as a stream on some systems and then fails on the first read.
    if (!fs::is_regular_file(status)) return false;
    const std::uintmax_t size = fs::file_size(file, ec);
    std::ifstream in(file, std::ios::binary);
    // Checked before the resize because file_size answers the largest possible number when it
    // fails.
    if (ec || !in) return false;
    text.resize(size_t(size));
    in.read(text.data(), std::streamsize(text.size()));
    // Keeps just the bytes that arrived if the file shrank after it was measured. Such a short
    // read sets eof and fail but not bad, so it still counts as success.
    text.resize(size_t(in.gcount()));
    if (in.bad()) {
        text.clear();
        return false;
    }
    return true;
}

InstallerApp::InstallerApp(Registry& registry, InstallerUi& ui, std::filesystem::path package)
    : registry_(registry), ui_(ui), package_(std::move(package)) {}

void InstallerApp::start() {
    // The readme belongs to the package, wherever the program was started from.
    // One that cannot be read is named; the installation itself can go on.
    if (!loadReadme(package_, readme_))
        ui_.message(texts::kCouldNotReadReadme + std::string("\r") + utf8FromPath(package_ / "readme.txt"),
                    texts::kErrorCaption, MessageIcon::Warning, MessageButtons::Ok);
    versionChange(kDefaultVersion);
}

void InstallerApp::versionChange(int index) {
    if (!findVersion(index)) return;
    version_ = index;
    dir_ = RegistryInstallDir(registry_, index);
}

bool InstallerApp::installClick() {
    const std::filesystem::path root = pathFromUtf8(dir_);
    if (!HostFound(ui_, root)) {
        ui_.message(texts::kHostNotFound, "", MessageIcon::Error, MessageButtons::Ok);
        return false;
    }
    // InstallFiles has already shown its own message, so none is added here. ended_ stays unset
    // and the user can retry.
    if (!InstallFiles(ui_, registry_, package_, version_, root)) return false;
    ui_.showReadme(readme_);
    ui_.message(texts::kInstalled, "", MessageIcon::None, MessageButtons::Ok);
    ended_ = true;
    return true;
}

bool InstallerApp::exitClick() {
    if (ui_.message(texts::kCancelQuestion, "", MessageIcon::Question, MessageButtons::YesNo) == MessageAnswer::Yes)
        ended_ = true;
    // Answers ended_ rather than the reply, so once an install has completed even a No answers
    // true.
    return ended_;
}
