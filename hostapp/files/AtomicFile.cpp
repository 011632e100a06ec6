#include "AtomicFile.h"
#include <atomic>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace host {
namespace {

std::string Reason(int error) { return std::strerror(error); }

bool WriteAll(int fd, const char* data, size_t size) {
    while (size > 0) {
        const ssize_t n = ::write(fd, data, size);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            if (n == 0) errno = EIO;
            return false;
        }
        data += n;
        size -= size_t(n);
    }
    return true;
}

std::string FolderOf(const std::string& path) {
    const size_t slash = path.find_last_of('/');
    if (slash == std::string::npos) return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

// A new file beside `path` that nobody else has opened: created exclusively,
// never through a link of the same name. Answers -1 with errno set.
int CreateBeside(const std::string& path, std::string& created) {
    static std::atomic<unsigned> counter{0};
    for (int attempt = 0; attempt < 100; ++attempt) {
        created = path + ".saving-" + std::to_string(getpid()) + "-" + std::to_string(counter++);
        const int fd = ::open(created.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
        if (fd >= 0 || errno != EEXIST) return fd;
    }
    errno = EEXIST;
    return -1;
}

}  // namespace

bool WriteFileAtomically(const std::string& path, const void* data, size_t size, std::string& error) {
    struct stat old {};
    const bool replacesFile = ::lstat(path.c_str(), &old) == 0 && !S_ISLNK(old.st_mode);
    if (replacesFile && !S_ISREG(old.st_mode)) {
        error = path + ": cannot be written (" + (S_ISDIR(old.st_mode) ? "a folder" : "not a plain file") + ")";
        return false;
    }
    // Write bits count for every user, also for one whom the system would let through.
    if (replacesFile && ((old.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0 || ::access(path.c_str(), W_OK) != 0)) {
        error = path + ": cannot be written (the file is read-only)";
        return false;
    }

    std::string temporary;
    const int fd = CreateBeside(path, temporary);
    if (fd < 0) {
        error = path + ": cannot be written (" + Reason(errno) + ")";
        return false;
    }
    int failure = WriteAll(fd, static_cast<const char*>(data), size) ? 0 : errno;
    if (!failure && replacesFile) {
        // Owner and group where the process may set them (a user cannot give a
        // file away); first, as changing them clears set-ID bits the mode restores.
        if (::fchown(fd, old.st_uid, old.st_gid) != 0 && ::fchown(fd, uid_t(-1), old.st_gid) != 0) errno = 0;
        if (::fchmod(fd, old.st_mode & 07777) != 0) failure = errno;
    }
    if (!failure && ::fsync(fd) != 0) failure = errno;
    if (::close(fd) != 0 && !failure) failure = errno;
    if (!failure && ::rename(temporary.c_str(), path.c_str()) != 0) failure = errno;
    if (failure) {
        ::unlink(temporary.c_str());
        error = path + ": cannot be written (" + Reason(failure) + ")";
        return false;
    }
    // The rename itself lasts once the folder is flushed too.
    const int folder = ::open(FolderOf(path).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (folder >= 0) {
        ::fsync(folder);
        ::close(folder);
    }
    return true;
}
}  // namespace host
