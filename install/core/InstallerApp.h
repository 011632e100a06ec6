#pragma once
#include "InstallerUi.h"
#include "Registry.h"
#include <filesystem>
#include <string>

// The installer's state and event handlers, shared by the Windows program and
// the console front end: which version is chosen, the root folder field, the
// readme text, and whether the program has reached its end.
class InstallerApp {
public:
    // package: the folder of the installation package (the program's own folder).
    InstallerApp(Registry& registry, InstallerUi& ui, std::filesystem::path package);

    // Creating and showing the windows: the readme text is loaded (a readme
    // that cannot be read is reported), "8.x or Viz 2007" is chosen and the
    // root folder looked up for it.
    void start();

    // A new choice in the version list; the root folder field follows the
    // registry (an unknown folder empties it). Indices outside the list are ignored.
    void versionChange(int index);

    // The user typed or browsed a root folder.
    void setDir(std::string dir) { dir_ = std::move(dir); }

    // "Install": checks the host, installs, shows the readme and the success
    // message. Answers true when the program ends; on false the window stays.
    bool installClick();

    // "Exit": answers true when the user confirms and the program ends.
    bool exitClick();

    int version() const { return version_; }
    const std::string& dir() const { return dir_; }
    const std::string& readme() const { return readme_; }
    const std::filesystem::path& package() const { return package_; }
    bool ended() const { return ended_; }

private:
    Registry& registry_;
    InstallerUi& ui_;
    std::filesystem::path package_;
    int version_ = -1;
    std::string dir_;
    std::string readme_;
    bool ended_ = false;
};

// The readme text of the package into text; empty when it has none. False
// (and an empty text) when it has one that cannot be read, such as a folder.
bool loadReadme(const std::filesystem::path& package, std::string& text);
