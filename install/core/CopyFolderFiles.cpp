#include "CopyFolderFiles.h"
#include "InstallerTexts.h"

#ifdef _WIN32
#include <windows.h>
#endif

namespace fs = std::filesystem;

namespace {

// Clears what keeps an existing file from being overwritten or deleted.
void makeWritable(const fs::path& file) {
#ifdef _WIN32
    const DWORD attributes = GetFileAttributesW(file.c_str());
    constexpr DWORD blocking = FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM;
    if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & blocking))
        SetFileAttributesW(file.c_str(), attributes & ~blocking);
#else
    std::error_code ec;
    if (fs::is_regular_file(fs::symlink_status(file, ec)))
        fs::permissions(file, fs::perms::owner_write, fs::perm_options::add, ec);
#endif
}

}  // namespace

bool replaceFileWithCopy(const fs::path& from, const fs::path& to, std::error_code& ec) {
    ec.clear();
    makeWritable(to);
#ifdef _WIN32
    // The MinGW library refuses to overwrite with copy_file (it takes every
    // file for the same one), so the system's own copy does the work here.
    if (CopyFileW(from.c_str(), to.c_str(), FALSE)) return true;
    ec.assign(int(GetLastError()), std::system_category());
    return false;
#else
    return fs::copy_file(from, to, fs::copy_options::overwrite_existing, ec);
#endif
}

void deleteFileIfPresent(const fs::path& file) {
    std::error_code ec;
    if (!fs::is_regular_file(file, ec)) return;
    makeWritable(file);
    // A file that stays (the host holds it open) is caught by the copy that replaces it.
    fs::remove(file, ec);
}

bool CopyFolderFiles(InstallerUi& ui, const fs::path& source, const fs::path& target) {
    std::error_code ec;
    // A target that cannot be made shows up as the first failed copy.
    fs::create_directories(target, ec);
    if (!fs::exists(source, ec)) return true;
    bool copied = true;
    fs::directory_iterator it(source, ec);
    for (const fs::directory_iterator end; copied && !ec && it != end; it.increment(ec)) {
        std::error_code fileError;
        if (it->is_regular_file(fileError))
            copied = replaceFileWithCopy(it->path(), target / it->path().filename(), fileError);
    }
    // A package folder that cannot be read is no empty one.
    if (ec) copied = false;
    if (!copied) ui.message(texts::kCopyError, texts::kErrorCaption, MessageIcon::Error, MessageButtons::Ok);
    return copied;
}
