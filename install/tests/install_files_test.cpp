/*
 * Runs whole installs from a small package into a host folder and checks the files, the messages
 * and the wait cursor afterwards. The fixture prepares the host, the package's configuration and
 * the registry value for local application data; Generation() adds a build, and Install() runs
 * InstallFiles for a version index. The tests rely on a fixed order of steps: refuse a missing
 * build or a link that leads outside, delete old plug-ins, then copy plug-ins, shaders, per-user
 * configuration and the host's configuration. A failed copy ends the run and leaves the earlier
 * steps in place.
 */
#include "HostFolders.h"
#include "InstallFiles.h"
#include "InstallerTestSupport.h"
#include "InstallerTexts.h"
#include "Utf8Path.h"
#include "VersionTable.h"
#include <functional>
#include <gtest/gtest.h>

namespace fs = std::filesystem;

namespace {

struct InstallFilesTest : InstallerTest {
    const fs::path pkg = tmp / "pkg";
    const fs::path root = tmp / "3dsmax";
    const fs::path appData = tmp / "appdata";
    const fs::path autoload = root / "mentalray" / "shaders_autoload";

    void SetUp() override {
        WriteFile(root / "3dsmax.exe", "");
        WriteFile(pkg / "plugcfg" / "cardels.ini", "cfg");
        // Only the registry value is set here. The folder it names does not exist until a test
        // creates it, so by default there is no per-user configuration folder.
        registry->Set(RegistryRoot::CurrentUser, kShellFoldersKey, kLocalAppDataValue, utf8FromPath(appData));
    }
    // A generation folder with a plug-in and, when asked, the shader library and its declaration.
    void Generation(const char* gen, bool declaration) {
        // The plug-in's content is the name of its generation, so reading the installed file tells
        // which build was chosen.
        WriteFile(pkg / gen / "plugins" / "cardels.dlo", gen);
        WriteFile(pkg / gen / "shaders" / "shaders" / "AShader.dll", "shaders");
        // Without the declaration the include folder still holds a file, so the tests depend on
        // AShader.mi itself and not on an empty or missing folder.
        WriteFile(pkg / gen / "shaders" / "include" / (declaration ? "AShader.mi" : "Other.mi"), "declare");
    }
    bool Install(int index) {
        const bool done = InstallFiles(ui, registry->Reader(), pkg, index, root);
        EXPECT_EQ(ui.waitDepth, 0) << "the cursor comes back on every way out";
        EXPECT_GE(ui.waits, 1);
        return done;
    }
    static ShownMessage CouldNotCopy(const fs::path& folder) {
        // A carriage return separates the sentence from the folder in the message text.
        return {texts::kCouldNotCopyTo + std::string("\r") + utf8FromPath(folder), "Error", MessageIcon::Warning,
                MessageButtons::Ok};
    }
    const ShownMessage copyError{texts::kCopyError, "Error", MessageIcon::Error, MessageButtons::Ok};
};

TEST_F(InstallFilesTest, OldPluginsAreDeletedThenReplacedWithThePackages) {
    for (const char* old : {"Umbrex.dlo", "Arbcam.dlu", "Cdcam.dlm", "Cdsurf.dlm"}) WriteFile(root / "plugins" / old, "old");
    // The read-only mark must not keep an old plug-in from being deleted.
    MakeReadOnlyHidden(root / "plugins" / "Arbcam.dlu");
    WriteFile(root / "plugins" / "Unrelated.dlo", "kept");
    Generation("7-8.x", false);
    WriteFile(pkg / "7-8.x" / "plugins" / "Umbrex.dlo", "new");
    WriteFile(pkg / "7-8.x" / "plugins" / "old" / "Arbcam.dlu", "nested");
    // Index 4 is "8.x or Viz 2007", which installs from "7-8.x". Of the four old plug-ins only
    // Umbrex.dlo is there afterwards, because the package brings its own; the Arbcam.dlu in the
    // package's subfolder is not copied.
    ASSERT_TRUE(Install(4));
    EXPECT_EQ(FileNames(root / "plugins"), (std::vector<std::string>{"Umbrex.dlo", "Unrelated.dlo", "cardels.dlo"}));
    EXPECT_EQ(ReadFile(root / "plugins" / "Umbrex.dlo"), "new");
    EXPECT_EQ(ReadFile(root / "plugins" / "cardels.dlo"), "7-8.x") << "the chosen version's generation";
    EXPECT_FALSE(fs::exists(root / "plugins" / "old"));
    EXPECT_TRUE(ui.messages.empty());
}

TEST_F(InstallFilesTest, ShadersGoToMentalRayOnlyWithTheirDeclaration) {
    Generation("6.x", false);
    ASSERT_TRUE(Install(2));
    // Without the declaration the shader step is skipped without an error, and not even its
    // folders are made.
    EXPECT_FALSE(fs::exists(root / "mentalray"));

    Generation("7-8.x", true);
    ASSERT_TRUE(Install(3));
    EXPECT_EQ(FileNames(autoload / "include"), (std::vector<std::string>{"AShader.mi"}));
    EXPECT_EQ(FileNames(autoload / "shaders"), (std::vector<std::string>{"AShader.dll"}));
    EXPECT_TRUE(ui.messages.empty());
}

TEST_F(InstallFilesTest, Configuration64BitNineGoesPerUserAndIntoANewHostFolder) {
    Generation("9.x-64bit", true);
    const fs::path user = appData / "Autodesk" / "3dsmax" / "9 - 64bit" / "enu" / "plugcfg";
    // The per-user folder has to exist beforehand, since the install does not create it.
    fs::create_directories(user);
    ASSERT_TRUE(Install(6));
    EXPECT_EQ(ReadFile(user / "cardels.ini"), "cfg");
    EXPECT_EQ(ReadFile(root / "plugcfg" / "cardels.ini"), "cfg");

    // Without a per-user folder the host's folder still gets them.
    fs::remove_all(appData);
    // The first install left a cardels.ini here, which would satisfy the check below even if the
    // second one copied nothing.
    fs::remove_all(root / "plugcfg");
    ASSERT_TRUE(Install(6));
    EXPECT_EQ(ReadFile(root / "plugcfg" / "cardels.ini"), "cfg");
    EXPECT_FALSE(fs::exists(appData));
    EXPECT_TRUE(ui.messages.empty());
}

TEST_F(InstallFilesTest, ConfigurationForFiveOnlyIntoAnExistingHostFolder) {
    Generation("4-5.x", false);
    ASSERT_TRUE(Install(1));
    // For this version a missing plugcfg folder is no error: the install succeeds and leaves the
    // configuration out.
    EXPECT_FALSE(fs::exists(root / "plugcfg"));
    EXPECT_EQ(ReadFile(root / "plugins" / "cardels.dlo"), "4-5.x");

    fs::create_directories(root / "plugcfg");
    ASSERT_TRUE(Install(1));
    EXPECT_EQ(ReadFile(root / "plugcfg" / "cardels.ini"), "cfg");
}

TEST_F(InstallFilesTest, AFailureStopsAtOnceAndUndoesNothing) {
    const fs::path user = appData / "Autodesk" / "3dsmax" / "9 - 64bit" / "enu" / "plugcfg";
    // The cases follow the order of the install steps, and each flag says whether that step
    // finished before the failure. A failing plug-in copy shows only the copy error; the later
    // steps add a warning that names the folder.
    struct Case {
        const char* name;
        std::function<void()> arrange;
        std::vector<ShownMessage> messages;
        bool pluginsCopied, shadersCopied, userConfigCopied;
    } cases[] = {
        {"plugins", [&] { fs::create_directories(root / "plugins" / "cardels.dlo"); }, {copyError}, false, false, false},
        {"mental_ray", [&] { WriteFile(root / "mentalray", "a file"); },
         {copyError, CouldNotCopy(autoload / "include")}, true, false, false},
        {"per_user", [&] { fs::create_directories(user / "cardels.ini"); }, {copyError, CouldNotCopy(user)}, true,
         true, false},
        {"host_config", [&] { WriteFile(root / "plugcfg", "a file"); }, {copyError, CouldNotCopy(root / "plugcfg")},
         true, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // This takes 3dsmax.exe away too and it is not written again. The installs below still
        // reach the copying, so InstallFiles does not itself ask for the host program.
        fs::remove_all(root);
        fs::remove_all(appData);
        fs::create_directories(user);
        WriteFile(root / "plugins" / "Umbrex.dlo", "old");
        Generation("9.x-64bit", true);
        c.arrange();
        ui.messages.clear();

        EXPECT_FALSE(Install(6));
        EXPECT_EQ(ui.messages, c.messages);
        EXPECT_FALSE(fs::exists(root / "plugins" / "Umbrex.dlo")) << "deleted before the failure, and stays so";
        // In the first case a folder named cardels.dlo stands here, so mere existence would not
        // show that the plug-in was copied. The same holds for cardels.ini in the per-user case.
        EXPECT_EQ(fs::is_regular_file(root / "plugins" / "cardels.dlo"), c.pluginsCopied);
        EXPECT_EQ(fs::exists(autoload / "shaders" / "AShader.dll"), c.shadersCopied);
        EXPECT_EQ(fs::is_regular_file(user / "cardels.ini"), c.userConfigCopied);
        // The last case is left out because it puts a file at this path itself.
        if (!c.userConfigCopied) {
            EXPECT_FALSE(fs::exists(root / "plugcfg")) << "later steps do not run";
        }
    }
}

TEST_F(InstallFilesTest, AVersionThePackageHasNoBuildForIsRefusedUntouched) {
    Generation("max2008-64bit", true);
    // A plugins folder that holds only a subfolder counts as no build. Index 2 meets this one,
    // while index 0 finds no "4-5.x" folder at all.
    fs::create_directories(pkg / "6.x" / "plugins" / "only_a_folder");
    WriteFile(root / "plugins" / "Umbrex.dlo", "old");
    for (int index : {0, 2}) {
        SCOPED_TRACE(index);
        ui.messages.clear();
        EXPECT_FALSE(Install(index));
        const std::string text =
            "This package has no build for " + std::string(versionTable()[index].listText) + ". Nothing was installed.";
        EXPECT_EQ(ui.messages, (std::vector<ShownMessage>{{text, "Error", MessageIcon::Error, MessageButtons::Ok}}));
        EXPECT_EQ(ReadFile(root / "plugins" / "Umbrex.dlo"), "old") << "nothing is deleted either";
        EXPECT_EQ(FileNames(root / "plugins"), std::vector<std::string>{"Umbrex.dlo"});
    }
}

// True where the file system has symbolic links (not so for every Windows build).
bool CanLink(const fs::path& folder) {
    std::error_code ec;
    fs::create_directory_symlink(folder, folder / "probe", ec);
    // Removing the probe reports into a variable of its own; reusing ec would overwrite the result
    // of creating the link, which is the answer.
    std::error_code ignored;
    fs::remove(folder / "probe", ignored);
    return !ec;
}

// Links in the folders the installer deletes from or writes into. A link that
// leads outside the folder stops the install before its first change.
TEST_F(InstallFilesTest, LinksLeadingOutsideStopTheInstallBeforeAnyChange) {
    if (!CanLink(tmp.path())) GTEST_SKIP() << "no symbolic links on this file system";
    const fs::path elsewhere = tmp / "elsewhere";
    const fs::path user = appData / "Autodesk" / "3dsmax" / "9 - 64bit" / "enu" / "plugcfg";
    enum Leads { ToFolder, ToFile, ToNothing };
    struct Case {
        const char* name;
        // The install must name this path in its message, followed by the link's target exactly as
        // written, so a relative target stays relative.
        fs::path link;
        fs::path leadsTo;  // as the link is written
        Leads leads;
    } cases[] = {
        {"plugins_folder", root / "plugins", elsewhere, ToFolder},
        {"new_plugin_file", root / "plugins" / "cardels.dlo", elsewhere / "notes.txt", ToFile},
        {"old_plugin_file", root / "plugins" / "Cdcam.dlm", elsewhere / "old.txt", ToFile},
        {"dangling_plugin_file", root / "plugins" / "cardels.dlo", elsewhere / "not_yet", ToNothing},
        {"relative_way_out", root / "plugins" / "cardels.dlo", "../../elsewhere/notes.txt", ToFile},
        {"mental_ray_folder", root / "mentalray", elsewhere, ToFolder},
        {"host_config_file", root / "plugcfg" / "cardels.ini", elsewhere / "settings.ini", ToFile},
        {"user_config_file", user / "cardels.ini", elsewhere / "settings.ini", ToFile},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // remove_all deletes a link itself and not what it leads to, so links from the case before
        // do no harm to the other folders.
        for (const fs::path& p : {root, appData, elsewhere}) fs::remove_all(p);
        WriteFile(root / "3dsmax.exe", "");
        fs::create_directories(user);
        Generation("9.x-64bit", true);
        // Files that merely share the old plug-ins' names, wherever a link leads.
        for (const char* old : {"Cdcam.dlm", "Umbrex.dlo", "Arbcam.dlu"}) WriteFile(elsewhere / old, "user data");
        // A relative target counts from the folder that holds the link: 3dsmax/plugins joined with
        // ../../elsewhere/notes.txt becomes elsewhere/notes.txt below the temporary folder. An
        // absolute target replaces the left side of the join, so one expression serves both.
        if (c.leads == ToFile) WriteFile((c.link.parent_path() / c.leadsTo).lexically_normal(), "user data");
        fs::create_directories(c.link.parent_path());
        // Windows tells folder links from file links, so each kind needs its own call.
        if (c.leads == ToFolder) fs::create_directory_symlink(c.leadsTo, c.link);
        else fs::create_symlink(c.leadsTo, c.link);
        // When plugins is itself the link, this write would go through it and turn the "user data"
        // in elsewhere/Umbrex.dlo into "old".
        const bool ownPlugins = !fs::is_symlink(root / "plugins");
        if (ownPlugins) WriteFile(root / "plugins" / "Umbrex.dlo", "old");
        ui.messages.clear();

        EXPECT_FALSE(Install(6));
        const std::string text =
            texts::kLinkOutside + std::string("\r") + utf8FromPath(c.link) + " -> " + utf8FromPath(c.leadsTo);
        EXPECT_EQ(ui.messages, (std::vector<ShownMessage>{{text, "Error", MessageIcon::Error, MessageButtons::Ok}}));
        // Three files share old plug-in names, and a link to a file adds the fourth. The dangling
        // case must stay at three: a copy written through that link would create "not_yet".
        EXPECT_EQ(FileNames(elsewhere).size(), c.leads == ToFile ? 4u : 3u);
        for (const std::string& name : FileNames(elsewhere)) EXPECT_EQ(ReadFile(elsewhere / name), "user data") << name;
        EXPECT_TRUE(fs::is_symlink(c.link)) << "the link stays as it was";
        if (ownPlugins) {
            EXPECT_EQ(ReadFile(root / "plugins" / "Umbrex.dlo"), "old") << "nothing is deleted";
        }
        // Reading follows the link, so the content is "user data" where the link leads to a file
        // and "<missing>" where nothing is there. Either way it must not be the package's build.
        EXPECT_NE(ReadFile(root / "plugins" / "cardels.dlo"), "9.x-64bit") << "nothing is copied";
        EXPECT_NE(ReadFile(user / "cardels.ini"), "cfg");
    }
}

TEST_F(InstallFilesTest, LinksThatStayInsideTheHostAreFollowed) {
    if (!CanLink(tmp.path())) GTEST_SKIP() << "no symbolic links on this file system";
    fs::create_directories(root / "shared" / "plugins");
    fs::create_directory_symlink("shared/plugins", root / "plugins");
    WriteFile(root / "shared" / "cardels.dlo", "old build");
    // The target counts from shared/plugins, where the link really lies, so it leads to
    // shared/cardels.dlo. The install reaches that file through two links, plugins and then
    // cardels.dlo, and both stay below the host folder.
    fs::create_symlink("../cardels.dlo", root / "shared" / "plugins" / "cardels.dlo");
    WriteFile(root / "shared" / "plugins" / "Umbrex.dlo", "old");
    Generation("max2008-64bit", false);

    ASSERT_TRUE(Install(9));
    EXPECT_TRUE(ui.messages.empty());
    // The copy wrote through the file link and replaced the old build. The deletion below likewise
    // worked in the folder that the plugins link leads to.
    EXPECT_EQ(ReadFile(root / "shared" / "cardels.dlo"), "max2008-64bit");
    EXPECT_FALSE(fs::exists(root / "shared" / "plugins" / "Umbrex.dlo"));
}

}  // namespace
