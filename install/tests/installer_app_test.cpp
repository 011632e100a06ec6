/*
 * Drives InstallerApp as its window would: start, choose a version, set the folder, then click
 * Install or Exit. The recording user interface supplies the answers and keeps the messages and
 * readme windows, while the installed files show what an install did. start() comes first in each
 * test, because it chooses the version and loads the folder and the readme. A finished install or
 * a confirmed exit sets ended(); a refused or failed install leaves the app open for another try.
 */
#include "HostFolders.h"
#include "InstallerApp.h"
#include "InstallerTestSupport.h"
#include "InstallerTexts.h"
#include "Utf8Path.h"
#include "VersionTable.h"
#include <gtest/gtest.h>

namespace fs = std::filesystem;

namespace {

struct InstallerAppTest : InstallerTest {
    const fs::path pkg = tmp / "pkg";
    const fs::path host = tmp / "viz";
    // This is built before SetUp writes the readme and the registry value, so the tests call
    // start() afterwards to pick them up. It takes the registry and user interface from the base
    // fixture, which is constructed earlier.
    InstallerApp app{registry->Reader(), ui, pkg};

    void SetUp() override {
        WriteFile(pkg / "readme.txt", "Cardels 2.4\r\nRead me first.\r\n");
        WriteFile(pkg / "7-8.x" / "plugins" / "cardels.dlo", "plug-in");
        WriteFile(host / "3dsviz.exe", "");
        // Only the key 8.0 is set, so index 4 finds a folder and the other versions give an empty
        // one.
        registry->Set(RegistryRoot::LocalMachine, hostRegistryKey("8.0"), kInstallDirValue, utf8FromPath(host),
                      RegistryView::Bits32);
    }
};

TEST_F(InstallerAppTest, StartChoosesEightAndVersionChangesFollowTheRegistry) {
    app.start();
    EXPECT_EQ(app.version(), 4);
    EXPECT_EQ(app.dir(), utf8FromPath(host));
    EXPECT_EQ(app.readme(), "Cardels 2.4\r\nRead me first.\r\n");

    app.versionChange(2);  // "6.x or Viz 2005" is not in the registry
    EXPECT_EQ(app.dir(), "");
    // Choosing a version replaces the folder even when it was typed by hand and the registry has
    // nothing to offer instead.
    app.setDir("typed by hand");
    app.versionChange(3);  // "7.x or Viz 2006": its key is missing
    EXPECT_EQ(app.dir(), "");
    app.versionChange(4);
    EXPECT_EQ(app.dir(), utf8FromPath(host));
    // An index just past the end of the list is ignored, and the chosen version stays 4.
    app.versionChange(kVersionCount);
    EXPECT_EQ(app.version(), 4);
    EXPECT_TRUE(ui.messages.empty());

    // A package without readme.txt still installs; the readme is then empty.
    InstallerApp bare(registry->Reader(), ui, tmp / "bare");
    bare.start();
    EXPECT_EQ(bare.readme(), "");
}

TEST_F(InstallerAppTest, AReadmeThatCannotBeReadIsNamedAndTheInstallGoesOn) {
    fs::remove(pkg / "readme.txt");
    // A folder with the readme's name exists but cannot be read as a file. That brings a warning,
    // whereas a package with no readme at all starts without any message.
    fs::create_directories(pkg / "readme.txt");
    app.start();
    EXPECT_EQ(app.readme(), "");
    const std::string text = "Could not read the readme file\r" + utf8FromPath(pkg / "readme.txt");
    EXPECT_EQ(ui.messages, (std::vector<ShownMessage>{{text, "Error", MessageIcon::Warning, MessageButtons::Ok}}));
    EXPECT_TRUE(app.installClick());
    EXPECT_EQ(ReadFile(host / "plugins" / "cardels.dlo"), "plug-in");
}

TEST_F(InstallerAppTest, InstallShowsTheReadmeThenTheSuccessAndEnds) {
    app.start();
    ASSERT_TRUE(app.installClick());
    EXPECT_TRUE(app.ended());
    // The window must receive the same text that start() loaded, and only once.
    EXPECT_EQ(ui.readmes, std::vector<std::string>{app.readme()});
    EXPECT_EQ(ui.messages, (std::vector<ShownMessage>{
                               {"Arbora was installed sucessfully. Follow the tutorials for learning to use it.", "",
                                MessageIcon::None, MessageButtons::Ok}}));
    EXPECT_EQ(ReadFile(host / "plugins" / "cardels.dlo"), "plug-in");
}

TEST_F(InstallerAppTest, NoHostOrAFailedInstallKeepsTheWindow) {
    app.start();
    // This folder is never created, so the host check fails and the install must not make a
    // plugins folder in it.
    app.setDir(utf8FromPath(tmp / "empty"));
    EXPECT_FALSE(app.installClick());
    EXPECT_EQ(ui.messages, (std::vector<ShownMessage>{{"3D Studio was not found in the directory. Please retry.", "",
                                                       MessageIcon::Error, MessageButtons::Ok}}));
    EXPECT_FALSE(fs::exists(tmp / "empty" / "plugins"));

    ui.messages.clear();
    app.setDir(utf8FromPath(host));
    // The host is found this time, but a file blocks the plugins folder, so the copy itself fails.
    // No readme is shown, and the app has not ended.
    WriteFile(host / "plugins", "a file where the folder belongs");
    EXPECT_FALSE(app.installClick());
    EXPECT_EQ(ui.messages, (std::vector<ShownMessage>{{"Error copying files. Be sure 3D Studio is not running and try again",
                                                       "Error", MessageIcon::Error, MessageButtons::Ok}}));
    EXPECT_TRUE(ui.readmes.empty());
    EXPECT_FALSE(app.ended());
}

TEST_F(InstallerAppTest, ExitAsksAndEndsOnlyOnYes) {
    app.start();
    // The answers are taken in this order. With an empty queue the recorder would say yes, and the
    // first click would already end the app.
    ui.answers = {MessageAnswer::No, MessageAnswer::Yes};
    EXPECT_FALSE(app.exitClick());
    EXPECT_FALSE(app.ended());
    EXPECT_TRUE(app.exitClick());
    EXPECT_TRUE(app.ended());
    const ShownMessage question{"Do you want to cancel the installation ?", "", MessageIcon::Question,
                                MessageButtons::YesNo};
    // The question is asked anew at each click; the earlier No is not remembered.
    EXPECT_EQ(ui.messages, (std::vector<ShownMessage>{question, question}));
}

// Spells out the window's texts in full, so a change of wording in the installer has to be made
// here as well. EXPECT_STREQ compares the characters and not the pointers.
TEST(InstallerTexts, CaptionsAndLabels) {
    EXPECT_STREQ(texts::kAppTitle, "Arbora Install");
    EXPECT_STREQ(texts::kInstallCaption, "Welcome to Arbora installation");
    EXPECT_STREQ(texts::kReadmeCaption, "Readme File");
    EXPECT_STREQ(texts::kVersionLabel, "Please, choose your 3D Studio version:");
    EXPECT_STREQ(texts::kDirLabel, "And your 3D Studio root directory:");
    EXPECT_STREQ(texts::kFaqLabel, "For a network or manual installation, please read Arbora's FAQ at");
    EXPECT_STREQ(texts::kInstallButton, "Install");
    EXPECT_STREQ(texts::kExitButton, "Exit");
    EXPECT_STREQ(texts::kContinueButton, "Continue");
    EXPECT_STREQ(texts::kCouldNotCopyTo, "Could not copy files to ");
}

}  // namespace
