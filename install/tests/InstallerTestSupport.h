#pragma once
// Fixtures of the installer tests; the same tests run on Linux against an INI
// registry and on Windows (under Wine) against the real registry.
#include "InstallerUi.h"
#include "Registry.h"
#include <deque>
#include <gtest/gtest.h>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

struct ShownMessage {
    std::string text;
    std::string caption;
    MessageIcon icon;
    MessageButtons buttons;
    bool operator==(const ShownMessage&) const = default;
};

// Records every message box and readme window; answers from a queue (the
// affirmative button when it is empty) and checks the wait cursor's nesting.
class RecordingUi : public InstallerUi {
public:
    MessageAnswer message(const std::string& text, const std::string& caption, MessageIcon icon,
                          MessageButtons buttons) override;
    void showReadme(const std::string& text) override { readmes.push_back(text); }
    std::uintptr_t beginWait() override;
    void endWait(std::uintptr_t previous) override;

    std::vector<ShownMessage> messages;
    std::vector<std::string> readmes;
    std::deque<MessageAnswer> answers;
    int waitDepth = 0;  // back at 0 once every wait has ended
    int waits = 0;      // how many waits began
};

// A fresh folder below the system's temporary folder, removed with all it holds.
class TempFolder {
public:
    TempFolder();
    ~TempFolder();
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;
    const std::filesystem::path& path() const { return path_; }
    std::filesystem::path operator/(const std::filesystem::path& p) const { return path_ / p; }

private:
    std::filesystem::path path_;
};

// Writes a file, creating its folders.
void WriteFile(const std::filesystem::path& file, const std::string& content);
// The file's content, or "<missing>" when there is no such file.
std::string ReadFile(const std::filesystem::path& file);
// Makes a file read-only, hidden and system where the file system knows these.
void MakeReadOnlyHidden(const std::filesystem::path& file);
// Names of the plain files in a folder, sorted.
std::vector<std::string> FileNames(const std::filesystem::path& folder);

// A registry the tests write and the installer reads.
class TestRegistry {
public:
    virtual ~TestRegistry() = default;
    virtual Registry& Reader() = 0;
    virtual void Set(RegistryRoot root, const std::string& key, const std::string& name, const std::string& value,
                     RegistryView view = RegistryView::Default) = 0;
    virtual void DeleteKey(RegistryRoot root, const std::string& key) = 0;
    virtual bool HasKey(RegistryRoot root, const std::string& key) = 0;
    // False where 32-bit and 64-bit programs share one registry.
    virtual bool HasViews() const = 0;
};

// Starts with no host keys and no shell-folders key; whatever the test
// changes is undone when it ends.
std::unique_ptr<TestRegistry> MakeTestRegistry();

// What most installer tests start from: a temporary folder, a recording user
// interface and a registry of their own.
struct InstallerTest : testing::Test {
    TempFolder tmp;
    RecordingUi ui;
    std::unique_ptr<TestRegistry> registry = MakeTestRegistry();
};
