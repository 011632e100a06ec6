/*
 * Runs CopyFolderFiles on real folders below a temporary folder and checks two things: what lands
 * in the target, and which messages reach the recording user interface. Each test first builds its
 * source and target trees, then calls the fixture's Copy(). A copy that succeeds must leave the
 * message list empty, and one that fails must leave a single copy error in it.
 */
#include "CopyFolderFiles.h"
#include "InstallerTestSupport.h"
#include "InstallerTexts.h"
#include <functional>
#include <gtest/gtest.h>

namespace fs = std::filesystem;

namespace {

struct CopyFolderFilesTest : testing::Test {
    TempFolder tmp;
    RecordingUi ui;
    const fs::path source = tmp / "pkg" / "plugins";
    // Nothing creates "host" or "deep" beforehand, so a successful copy also shows that missing
    // parent folders are made.
    const fs::path target = tmp / "host" / "deep" / "plugins";
    const ShownMessage copyError{texts::kCopyError, "Error", MessageIcon::Error, MessageButtons::Ok};

    bool Copy() { return CopyFolderFiles(ui, source, target); }
};

TEST_F(CopyFolderFilesTest, CopiesEveryFileButNoSubfolderIntoANewTarget) {
    WriteFile(source / "cardels.dlo", "cardels");
    WriteFile(source / "Hidden.dlu", "hidden");
    MakeReadOnlyHidden(source / "Hidden.dlu");
    WriteFile(source / "old" / "Umbrex.dlo", "nested");
    ASSERT_TRUE(Copy());
    // The expected order is by character code, where capitals come before small letters:
    // "Hidden.dlu" before "cardels.dlo".
    EXPECT_EQ(FileNames(target), (std::vector<std::string>{"Hidden.dlu", "cardels.dlo"}));
    EXPECT_EQ(ReadFile(target / "Hidden.dlu"), "hidden");
    EXPECT_FALSE(fs::exists(target / "old"));
    EXPECT_TRUE(ui.messages.empty());
}

TEST_F(CopyFolderFilesTest, ReplacesFilesOfTheSameNameEvenReadOnlyOnes) {
    WriteFile(source / "cardels.dlo", "new");
    WriteFile(target / "cardels.dlo", "old");
    WriteFile(target / "Stays.dlu", "stays");
    WriteFile(target / "Locked.dlo", "old");
    MakeReadOnlyHidden(target / "Locked.dlo");
    WriteFile(source / "Locked.dlo", "new locked");
    MakeReadOnlyHidden(source / "Locked.dlo");
    ASSERT_TRUE(Copy());
    // The copies keep the package's read-only mark; installing again must still work.
    ASSERT_TRUE(Copy());
    EXPECT_EQ(ReadFile(target / "cardels.dlo"), "new");
    EXPECT_EQ(ReadFile(target / "Locked.dlo"), "new locked");
    EXPECT_EQ(ReadFile(target / "Stays.dlu"), "stays");
    EXPECT_TRUE(ui.messages.empty());
}

TEST_F(CopyFolderFilesTest, MissingOrEmptySourceCopiesNothingButMakesTheTarget) {
    EXPECT_TRUE(Copy());
    EXPECT_TRUE(fs::is_directory(target));
    fs::create_directories(source / "only_a_folder");
    EXPECT_TRUE(Copy());
    EXPECT_TRUE(FileNames(target).empty());
    EXPECT_TRUE(ui.messages.empty());
}

TEST_F(CopyFolderFilesTest, FailureShowsTheCopyErrorOnce) {
    // The first case blocks only b.dlo, the second of three files, and still expects a single
    // message. The second puts a file at host/deep, so the folder below it cannot be created.
    struct Case {
        const char* name;
        std::function<void(const CopyFolderFilesTest&)> arrange;
    } cases[] = {
        {"a_folder_in_the_way", [](auto& t) { fs::create_directories(t.target / "b.dlo"); }},
        {"target_cannot_be_made", [](auto& t) { WriteFile(t.target.parent_path(), "a file"); }},
        {"source_is_no_folder", [](auto& t) {
             // The loop has already written three files into the source folder, so the folder must
             // go before a file can take its name.
             fs::remove_all(t.source);
             WriteFile(t.source, "a file");
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // This removes the temporary folder itself as well; WriteFile creates it again along with
        // the source folder.
        fs::remove_all(tmp.path());
        for (const char* name : {"a.dlo", "b.dlo", "c.dlo"}) WriteFile(source / name, name);
        c.arrange(*this);
        ui.messages.clear();
        EXPECT_FALSE(Copy());
        EXPECT_EQ(ui.messages, std::vector<ShownMessage>{copyError});
    }
}

}  // namespace
