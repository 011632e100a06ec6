// What the installer does for each version of its list, as a user meets it:
// the host it finds through the registry, the build of the package it
// installs and where the plug-in configuration goes.
#include "HostFolders.h"
#include "InstallerApp.h"
#include "InstallerTestSupport.h"
#include "Utf8Path.h"
#include "VersionTable.h"
#include <gtest/gtest.h>

namespace fs = std::filesystem;

namespace {

struct EveryVersion : InstallerTest {
    const fs::path pkg = tmp / "pkg";
    const fs::path appData = tmp / "appdata";

    // The host folder the registry names for a key; where 32-bit and 64-bit
    // programs see registries of their own, one folder for each.
    fs::path RegisteredHost(const std::string& key, int bits) const {
        std::string name = "host " + key;
        if (registry->HasViews()) name.append(" ").append(std::to_string(bits));
        return tmp / name;
    }
    // Every configuration file the install left below the user's local
    // application data folder.
    std::vector<fs::path> PerUserConfigs() const {
        std::vector<fs::path> found;
        std::error_code ec;
        for (fs::recursive_directory_iterator it(appData, ec), end; !ec && it != end; it.increment(ec))
            if (it->path().filename() == "cardels.ini") found.push_back(it->path());
        return found;
    }
};

TEST_F(EveryVersion, FindsItsHostInstallsItsBuildAndPlacesItsConfiguration) {
    // A host under every key a version could name, in each view.
    for (const char* key : {"7.0", "8.0", "9.0", "10.0"})
        for (const auto& [bits, view] : {std::pair{32, RegistryView::Bits32}, std::pair{64, RegistryView::Bits64}}) {
            const fs::path host = RegisteredHost(key, bits);
            WriteFile(host / "3dsmax.exe", "");
            registry->Set(RegistryRoot::LocalMachine, hostRegistryKey(key), kInstallDirValue, utf8FromPath(host), view);
        }
    const fs::path typed = tmp / "typed by hand";
    WriteFile(typed / "3dsmax.exe", "");
    // A package with a build for every generation, each plug-in naming its own.
    for (const char* gen : {"4-5.x", "6.x", "7-8.x", "9.x-32bit", "9.x-64bit", "max2008-32bit", "max2008-64bit"})
        WriteFile(pkg / gen / "plugins" / "cardels.dlo", gen);
    WriteFile(pkg / "plugcfg" / "cardels.ini", "cfg");
    registry->Set(RegistryRoot::CurrentUser, kShellFoldersKey, kLocalAppDataValue, utf8FromPath(appData));
    const char* userFolders[] = {"Autodesk/3dsmax/9 - 32bit", "Autodesk/3dsmax/9 - 64bit", "Autodesk/VIZ/9 - 32bit",
                                 "Autodesk/3dsmax/2008 - 32bit", "Autodesk/3dsmax/2008 - 64bit"};

    const struct {
        const char* text;         // in the version list
        const char* registryKey;  // the key that names the host's folder; null: the user types it
        int bits;                 // the view the key is read in
        const char* build;        // the package's folder installed from
        const char* userConfig;   // below local application data; null: none
    } versions[kVersionCount] = {
        {"4.x", nullptr, 0, "4-5.x", nullptr},
        {"5.x", nullptr, 0, "4-5.x", nullptr},
        {"6.x or Viz 2005", nullptr, 0, "6.x", nullptr},
        {"7.x or Viz 2006", "7.0", 32, "7-8.x", nullptr},
        {"8.x or Viz 2007", "8.0", 32, "7-8.x", nullptr},
        {"9.x - 32bit", "9.0", 32, "9.x-32bit", "Autodesk/3dsmax/9 - 32bit"},
        {"9.x - 64bit", "9.0", 64, "9.x-64bit", "Autodesk/3dsmax/9 - 64bit"},
        {"Viz 2008", nullptr, 0, "9.x-32bit", "Autodesk/VIZ/9 - 32bit"},
        {"Max 2008 - 32 bit", "10.0", 32, "max2008-32bit", "Autodesk/3dsmax/2008 - 32bit"},
        {"Max 2008 - 64 bit", "10.0", 64, "max2008-64bit", "Autodesk/3dsmax/2008 - 64bit"},
    };
    for (int i = 0; i < kVersionCount; ++i) {
        const auto& v = versions[i];
        SCOPED_TRACE(v.text);
        EXPECT_EQ(versionTable()[size_t(i)].listText, v.text);
        fs::remove_all(appData);
        for (const char* f : userFolders) fs::create_directories(appData / f / "enu" / "plugcfg");

        InstallerApp app(registry->Reader(), ui, pkg);
        app.start();
        app.versionChange(i);
        const fs::path expectedHost = v.registryKey ? RegisteredHost(v.registryKey, v.bits) : fs::path();
        EXPECT_EQ(pathFromUtf8(app.dir()), expectedHost);
        if (!v.registryKey) app.setDir(utf8FromPath(typed));
        const fs::path root = pathFromUtf8(app.dir());
        fs::remove_all(root / "plugins");
        fs::remove_all(root / "plugcfg");

        ASSERT_TRUE(app.installClick());
        EXPECT_EQ(ReadFile(root / "plugins" / "cardels.dlo"), v.build);
        const std::vector<fs::path> perUser = PerUserConfigs();
        if (v.userConfig) {
            EXPECT_EQ(perUser, std::vector<fs::path>{appData / v.userConfig / "enu" / "plugcfg" / "cardels.ini"});
            EXPECT_EQ(ReadFile(root / "plugcfg" / "cardels.ini"), "cfg") << "and into the host's folder, made anew";
        } else {
            EXPECT_TRUE(perUser.empty());
            EXPECT_FALSE(fs::exists(root / "plugcfg")) << "only into a configuration folder the host has";
        }
    }
    EXPECT_EQ(findVersion(kVersionCount), nullptr);
    EXPECT_EQ(findVersion(-1), nullptr);
}

}  // namespace
