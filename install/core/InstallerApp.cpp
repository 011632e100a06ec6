#include "InstallerApp.h"
#include "HostFolders.h"
#include "InstallFiles.h"
#include "InstallerTexts.h"
#include "Utf8Path.h"
#include "VersionTable.h"
#include <fstream>
#include <iterator>

std::string LoadReadme(const std::filesystem::path& package) {
    std::ifstream in(package / "readme.txt", std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

InstallerApp::InstallerApp(Registry& registry, InstallerUi& ui, std::filesystem::path package)
    : registry_(registry), ui_(ui), package_(std::move(package)) {}

void InstallerApp::Start() {
    // The readme belongs to the package, wherever the program was started from.
    readme_ = LoadReadme(package_);
    VersionChange(kDefaultVersion);
}

void InstallerApp::VersionChange(int index) {
    if (!FindVersion(index)) return;
    version_ = index;
    dir_ = RegistryInstallDir(registry_, index);
}

bool InstallerApp::InstallClick() {
    const std::filesystem::path root = PathFromUtf8(dir_);
    if (!HostFound(ui_, root)) {
        ui_.Message(texts::kHostNotFound, "", MessageIcon::Error, MessageButtons::Ok);
        return false;
    }
    if (!InstallFiles(ui_, registry_, package_, version_, root)) return false;
    ui_.ShowReadme(readme_);
    ui_.Message(texts::kInstalled, "", MessageIcon::None, MessageButtons::Ok);
    ended_ = true;
    return true;
}

bool InstallerApp::ExitClick() {
    if (ui_.Message(texts::kCancelQuestion, "", MessageIcon::Question, MessageButtons::YesNo) == MessageAnswer::Yes)
        ended_ = true;
    return ended_;
}
