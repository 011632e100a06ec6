/*
 * Checks how a host folder is recognised, how its path is read from the registry and which
 * configuration folder belongs to a version. Versions are passed as indexes into the version
 * table, so the numbers in these tests depend on that table's order. The fixture's helpers write
 * the registry values that RegistryInstallDir and ConfigFolder then read through the same test
 * registry. Asking for a path creates no folders, but ConfigFolder may create the shell-folders
 * key.
 */
#include "HostFolders.h"
#include "InstallerTestSupport.h"
#include "Utf8Path.h"
#include "VersionTable.h"
#include <gtest/gtest.h>

namespace fs = std::filesystem;

namespace {

struct HostFolders : InstallerTest {

    void SetInstallDir(const char* version, const std::string& dir, RegistryView view = RegistryView::Bits32) {
        registry->Set(RegistryRoot::LocalMachine, hostRegistryKey(version), kInstallDirValue, dir, view);
    }
    void SetLocalAppData(const fs::path& folder) {
        registry->Set(RegistryRoot::CurrentUser, kShellFoldersKey, kLocalAppDataValue, utf8FromPath(folder));
    }
    // With hostFolder set, the answer is the host's own plugcfg for each version; without it,
    // versions from kFirstPerUserVersion on get a folder below the local application data.
    fs::path Config(int index, bool hostFolder = false) {
        return ConfigFolder(registry->Reader(), index, tmp / "root", hostFolder);
    }
};

TEST_F(HostFolders, HostFoundNeedsTheHostProgramInTheFolder) {
    struct Case {
        const char* name;
        std::vector<const char*> files;
        std::vector<const char*> folders;
        bool found;
    } cases[] = {
        {"max", {"3dsmax.exe"}, {}, true},
        {"viz_only", {"3dsviz.exe"}, {}, true},
        {"both", {"3dsmax.exe", "3dsviz.exe"}, {}, true},
        {"other_files", {"readme.txt", "3dsmax.ini"}, {"plugins"}, false},
        {"program_name_is_a_folder", {}, {"3dsmax.exe", "3dsviz.exe"}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case has a folder named after it; the one called "max" is used again below as the
        // current folder.
        const fs::path folder = tmp / c.name;
        fs::create_directories(folder);
        for (const char* f : c.files) WriteFile(folder / f, "");
        for (const char* d : c.folders) fs::create_directories(folder / d);
        EXPECT_EQ(HostFound(ui, folder), c.found);
    }
    EXPECT_FALSE(HostFound(ui, tmp / "missing"));
    // An empty field is no folder, even where the current folder holds a host.
    const fs::path before = fs::current_path();
    // The current folder belongs to the whole process and lies inside tmp here, so it is put back
    // right after the check. EXPECT_FALSE does not leave the test, so a failed check still reaches
    // that line.
    fs::current_path(tmp / "max");
    EXPECT_FALSE(HostFound(ui, ""));
    fs::current_path(before);
    // Five cases, the missing folder and the empty field make seven calls. Each must begin one
    // wait, even when there is no folder to look in.
    EXPECT_EQ(ui.waits, 7);
    EXPECT_EQ(ui.waitDepth, 0);
    EXPECT_TRUE(ui.messages.empty());
}

TEST_F(HostFolders, RegistryInstallDirReadsTheVersionsKeyOnly) {
    SetInstallDir("7.0", "C:\\3dsmax7");
    SetInstallDir("8.0", "C:\\3dsmax8\\");
    // A key without the value, and a value under another name.
    registry->Set(RegistryRoot::LocalMachine, hostRegistryKey("9.0"), "Language", "ENU", RegistryView::Bits32);
    // Indexes 3 and 4 read the keys 7.0 and 8.0; a trailing backslash comes back as it was stored.
    // Indexes 5 and 6 share the key 9.0, which exists here but has no install folder value, so
    // they give empty text.
    const std::string expected[kVersionCount] = {"", "", "", "C:\\3dsmax7", "C:\\3dsmax8\\", "", "", "", "", ""};
    for (int i = 0; i < kVersionCount; ++i) EXPECT_EQ(RegistryInstallDir(registry->Reader(), i), expected[i]) << i;
    EXPECT_EQ(RegistryInstallDir(registry->Reader(), kVersionCount), "");
    EXPECT_FALSE(registry->HasKey(RegistryRoot::LocalMachine, hostRegistryKey("10.0")))
        << "reading must not create the host key";
}

TEST_F(HostFolders, RegistryInstallDirLooksInTheHostBuildsOwnView) {
    if (!registry->HasViews()) GTEST_SKIP() << "one registry for 32-bit and 64-bit programs here";
    SetInstallDir("9.0", "C:\\max9-32", RegistryView::Bits32);
    SetInstallDir("9.0", "C:\\max9-64", RegistryView::Bits64);
    SetInstallDir("10.0", "C:\\max2008-64", RegistryView::Bits64);
    EXPECT_EQ(RegistryInstallDir(registry->Reader(), 5), "C:\\max9-32");
    EXPECT_EQ(RegistryInstallDir(registry->Reader(), 6), "C:\\max9-64");
    EXPECT_EQ(RegistryInstallDir(registry->Reader(), 8), "") << "no 32-bit Max 2008 here";
    EXPECT_EQ(RegistryInstallDir(registry->Reader(), 9), "C:\\max2008-64");
}

TEST_F(HostFolders, ConfigFolderOfTheHostIsRootPlugcfg) {
    SetLocalAppData(tmp / "appdata");
    for (int i = 0; i < kVersionCount; ++i) {
        EXPECT_EQ(Config(i, true), tmp / "root" / "plugcfg") << i;
        // Local application data is set, yet these older versions must ignore it and use the
        // host's folder either way.
        if (i < kFirstPerUserVersion) {
            EXPECT_EQ(Config(i), tmp / "root" / "plugcfg") << i;
        }
    }
}

TEST_F(HostFolders, ConfigFolderPerUserPrefersEnuThenTheFirstEntry) {
    const fs::path appData = tmp / "appdata";
    SetLocalAppData(appData);
    const fs::path max9 = appData / "Autodesk" / "3dsmax" / "9 - 64bit";
    const fs::path viz = appData / "Autodesk" / "VIZ" / "9 - 32bit";

    EXPECT_FALSE(fs::is_directory(Config(6))) << "no per-user folder at all";
    fs::create_directories(max9);
    // With no language folder to choose, the language part drops out of the path. The result names
    // a folder that does not exist, and asking for it must not create it.
    EXPECT_EQ(Config(6), max9 / "plugcfg") << "an empty per-user folder";
    EXPECT_FALSE(fs::is_directory(Config(6)));

    fs::create_directories(max9 / "fra");
    // "fra" is created before "Deu", so the expected result follows from the names and not from
    // the order of creation.
    fs::create_directories(max9 / "Deu");
    EXPECT_EQ(Config(6), max9 / "Deu" / "plugcfg") << "without enu, the first entry by name";
    fs::create_directories(max9 / "enu");
    EXPECT_EQ(Config(6), max9 / "enu" / "plugcfg");

    fs::create_directories(viz / "enu");
    EXPECT_EQ(Config(7), viz / "enu" / "plugcfg");
}

TEST_F(HostFolders, ConfigFolderWithoutLocalAppDataIsEmptyAndCreatesTheShellFoldersKey) {
    ASSERT_FALSE(registry->HasKey(RegistryRoot::CurrentUser, kShellFoldersKey));
    // Unlike reading the install folder, this lookup creates the key it misses. The check before
    // it makes sure the key was not there already.
    EXPECT_EQ(Config(9), fs::path());
    EXPECT_TRUE(registry->HasKey(RegistryRoot::CurrentUser, kShellFoldersKey));
}

}  // namespace
