/*
 * Gives the installer tests a scripted screen and disposable folders. RecordingUi stores each
 * message and takes its replies from a queue, while TempFolder creates a folder of its own and
 * removes it on destruction. The remaining helpers build and inspect files there.
 */
#include "InstallerTestSupport.h"
#include "Utf8Path.h"
#include <algorithm>
#include <atomic>
#include <chrono>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>

#ifdef _WIN32
#include <windows.h>
#endif

namespace fs = std::filesystem;

MessageAnswer RecordingUi::message(const std::string& text, const std::string& caption, MessageIcon icon,
                                   MessageButtons buttons) {
    messages.push_back({text, caption, icon, buttons});
    // The fallback when no answer is queued: Ok for an Ok box, Yes for a question. A queued answer
    // is used as it is, whatever the buttons.
    MessageAnswer answer = buttons == MessageButtons::Ok ? MessageAnswer::Ok : MessageAnswer::Yes;
    if (!answers.empty()) {
        answer = answers.front();
        answers.pop_front();
    }
    return answer;
}

std::uintptr_t RecordingUi::beginWait() {
    ++waits;
    // The token is the depth before this wait. Two nested waits get 0 and 1; ending the inner one
    // lowers the depth from 2 to 1, which must equal its token.
    return std::uintptr_t(waitDepth++);
}

void RecordingUi::endWait(std::uintptr_t previous) {
    --waitDepth;
    EXPECT_EQ(std::uintptr_t(waitDepth), previous) << "waits must end in the order they began";
}

namespace {

// Removes a tree even where read-only files would stop the system's delete.
void RemoveTree(const fs::path& root) {
    std::error_code ec;
    for (fs::recursive_directory_iterator it(root, ec), end; !ec && it != end; it.increment(ec)) {
#ifdef _WIN32
        SetFileAttributesW(it->path().c_str(), FILE_ATTRIBUTE_NORMAL);
#else
        // A folder gets its permissions before the iterator steps into it, so its content can then
        // be listed and deleted.
        fs::permissions(it->path(), fs::perms::owner_all, fs::perm_options::add, ec);
#endif
    }
    // Errors go into ec because this runs in a destructor, where an exception would end the
    // program.
    fs::remove_all(root, ec);
}

}  // namespace

TempFolder::TempFolder() {
    static std::atomic<int> counter{0};
    const auto stamp = std::chrono::steady_clock::now().time_since_epoch().count();
    const testing::TestInfo* test = testing::UnitTest::GetInstance()->current_test_info();
    // The counter separates folders made within one clock tick; the stamp separates runs of the
    // program.
    const std::string name = std::string("cardels-install-") + (test ? test->name() : "test") + "-" +
                             std::to_string(stamp) + "-" + std::to_string(counter++);
    path_ = fs::temp_directory_path() / name;
    fs::create_directories(path_);
}

TempFolder::~TempFolder() { RemoveTree(path_); }

void WriteFile(const fs::path& file, const std::string& content) {
    fs::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << content;
}

std::string ReadFile(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    // The marker tells a file that cannot be opened from an empty one.
    if (!in) return "<missing>";
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void MakeReadOnlyHidden(const fs::path& file) {
#ifdef _WIN32
    SetFileAttributesW(file.c_str(), FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM);
#else
    // Replaces the permissions, so the write bits are gone for everyone.
    fs::permissions(file, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
#endif
}

std::vector<std::string> FileNames(const fs::path& folder) {
    std::vector<std::string> names;
    std::error_code ec;
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec))
        if (it->is_regular_file()) names.push_back(utf8FromPath(it->path().filename()));
    // Directory order is unspecified; sorting lets tests compare against a fixed list.
    std::sort(names.begin(), names.end());
    return names;
}
