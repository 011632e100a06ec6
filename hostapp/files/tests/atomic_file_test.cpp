/*
 * Checks that a file is replaced whole or not at all, first through WriteFileAtomically itself and
 * then through host.save as a script calls it. Each test works in its own temporary folder holding
 * a subfolder named shared, whose file stands for data a link could lead to. The tests compare
 * contents, permission bits and the number of names in the folder before and after, the last to
 * catch temporary files left behind.
 */
#include "hostapp/files/AtomicFile.h"
#include "hostapp/tests/HostFixture.h"
#include <csignal>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

// A fresh folder for one test, removed with what it holds.
struct Folder {
    // The process id and the test's name keep runs and tests that go on at the same time out of
    // each other's folder.
    fs::path path = fs::temp_directory_path() / ("cardels-save-" + std::to_string(getpid()) + "-" +
                                                 ::testing::UnitTest::GetInstance()->current_test_info()->name());
    Folder() {
        // Clears what an interrupted run may have left, which would upset the counts of entries.
        fs::remove_all(path);
        fs::create_directories(path / "shared");
    }
    ~Folder() { fs::remove_all(path); }
    fs::path operator/(const char* name) const { return path / name; }
};

// The mode is set after writing, so the process's umask has no say in it.
void Write(const fs::path& file, const std::string& text, fs::perms mode = fs::perms(0644)) {
    std::ofstream(file, std::ios::binary) << text;
    fs::permissions(file, mode);
}

std::string Read(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return "<missing>";
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// lstat looks at the name itself and does not follow a link; a missing file gives 0.
unsigned Mode(const fs::path& file) {
    struct stat st {};
    return lstat(file.c_str(), &st) == 0 ? unsigned(st.st_mode & 07777) : 0u;
}

// How many names a folder holds: a temporary file left behind is one more.
size_t Entries(const fs::path& folder) { return size_t(std::distance(fs::directory_iterator(folder), {})); }

TEST(AtomicFile, ReplacesKeepingPermissionsAndNeverWritesThroughALink) {
    struct Case {
        const char* name;
        // Runs after shared/real.cdls is written and before the entries are counted, so what it
        // makes is part of the count.
        void (*arrange)(const Folder& d);
        bool written;
        unsigned mode;        // of the file at scene.cdls afterwards
        const char* refusal;  // the end of the message
    } cases[] = {
        {"new_file", [](const Folder&) {}, true, 0, nullptr},
        {"private_file", [](const Folder& d) { Write(d / "scene.cdls", "old", fs::perms(0600)); }, true, 0600, nullptr},
        {"group_file", [](const Folder& d) { Write(d / "scene.cdls", "old", fs::perms(0664)); }, true, 0664, nullptr},
        {"read_only_file", [](const Folder& d) { Write(d / "scene.cdls", "old", fs::perms(0444)); }, false, 0444,
         ": cannot be written (the file is read-only)"},
        {"folder",
         [](const Folder& d) {
             fs::create_directory(d / "scene.cdls");
             fs::permissions(d / "scene.cdls", fs::perms(0755));
         },
         false, 0755, ": cannot be written (a folder)"},
        {"link_to_a_shared_file", [](const Folder& d) { fs::create_symlink("shared/real.cdls", d / "scene.cdls"); },
         true, 0, nullptr},
        {"dangling_link", [](const Folder& d) { fs::create_symlink("shared/none.cdls", d / "scene.cdls"); }, true, 0,
         nullptr},
        // A link where a temporary name could fall is not written through either.
        {"link_at_the_temporary_name",
         [](const Folder& d) { fs::create_symlink("shared/real.cdls", d / "scene.cdls.saving"); }, true, 0, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Folder d;
        const fs::path file = d / "scene.cdls";
        Write(d / "shared" / "real.cdls", "shared scene");
        c.arrange(d);
        const size_t before = Entries(d.path);
        // symlink_status does not follow the link, so a dangling link counts as a name already
        // there. Following it would answer false, and the count below would expect 3 entries where
        // the link is merely replaced and 2 remain.
        const bool hadFile = fs::exists(fs::symlink_status(file));

        std::string error;
        EXPECT_EQ(host::WriteFileAtomically(file.string(), "new scene", 9, error), c.written) << error;
        EXPECT_EQ(Read(d / "shared" / "real.cdls"), "shared scene") << "a link's target is never written";
        EXPECT_FALSE(fs::exists(d / "shared" / "none.cdls"));
        EXPECT_EQ(Entries(d.path), before + (c.written && !hadFile ? 1 : 0)) << "no temporary file is left";
        if (c.written) {
            EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(file))) << "a link is replaced by the file";
            EXPECT_EQ(Read(file), "new scene");
            // A mode of 0 in the table means the case does not check the permissions.
            if (c.mode) {
                EXPECT_EQ(Mode(file), c.mode);
            }
        } else {
            EXPECT_EQ(error, file.string() + c.refusal);
            EXPECT_EQ(Mode(file), c.mode) << "left as it was";
            // The folder case has no contents to compare.
            if (fs::is_regular_file(file)) {
                EXPECT_EQ(Read(file), "old");
            }
        }
    }
}

TEST(AtomicFile, AFailedWriteLeavesTheOldFile) {
    const Folder d;
    const fs::path file = d / "scene.cdls";
    Write(file, "old", fs::perms(0600));
    // A file size limit makes the write itself fail half way, even for root.
    rlimit saved{};
    getrlimit(RLIMIT_FSIZE, &saved);
    // By default SIGXFSZ ends the process; ignored, it lets the write beyond the limit fail with
    // an error instead.
    void (*previous)(int) = std::signal(SIGXFSZ, SIG_IGN);
    rlimit small = saved;
    // Only the soft limit is lowered, to 4 of the 23 bytes; the hard limit stays, so the old value
    // can be set again.
    small.rlim_cur = 4;
    setrlimit(RLIMIT_FSIZE, &small);
    std::string error;
    const bool written = host::WriteFileAtomically(file.string(), "a much longer new scene", 23, error);
    // Limit and signal are put back before the checks, so that the test's own output is not held
    // to 4 bytes.
    setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, previous);

    EXPECT_FALSE(written);
    EXPECT_EQ(error.rfind(file.string() + ": cannot be written (", 0), 0u) << error;
    EXPECT_EQ(Read(file), "old");
    EXPECT_EQ(Mode(file), 0600u);
    // The two are shared and scene.cdls.
    EXPECT_EQ(Entries(d.path), 2u) << "the temporary file is removed";
}

using SaveTest = HostTest;

// host.save over a link, a read-only and a private file, as a script does it.
TEST_F(SaveTest, SavingOverALinkAReadOnlyAndAPrivateFile) {
    const Folder d;
    Write(d / "shared" / "real.cdls", "original scene in the shared folder");
    fs::create_symlink("shared/real.cdls", d / "link.cdls");
    Write(d / "ro.cdls", "read-only", fs::perms(0444));
    Write(d / "private.cdls", "private", fs::perms(0600));
    MakeNode("Plane");
    // Lua's long brackets take the path literally, with no escapes to mind. Run answers an empty
    // string when the script succeeds and the error's text otherwise.
    auto save = [&](const char* name) { return Run("host.save([[" + (d / name).string() + "]])"); };

    EXPECT_EQ(save("link.cdls"), "");
    EXPECT_EQ(Read(d / "shared" / "real.cdls"), "original scene in the shared folder");
    EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(d / "link.cdls")));
    EXPECT_NE(save("ro.cdls").find((d / "ro.cdls").string() + ": cannot be written (the file is read-only)"),
              std::string::npos);
    EXPECT_EQ(Read(d / "ro.cdls"), "read-only");
    EXPECT_EQ(save("private.cdls"), "");
    EXPECT_EQ(Mode(d / "private.cdls"), 0600u);
    EXPECT_EQ(Run("host.reset(); host.load([[" + (d / "private.cdls").string() + "]])"), "");
    // The four are shared, link.cdls, ro.cdls and private.cdls.
    EXPECT_EQ(Entries(d.path), 4u) << "no temporary file is left";
}

}  // namespace
