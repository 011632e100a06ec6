/*
 * Renders a range of frames to picture files, one after another, through a callback that renders a
 * single frame. RenderFrameRange first has CheckFrameRange test the range, the folder and the
 * camera, then lists the frames to do, and renders and writes each before going on to the next.
 * The first failure ends the range, but pictures already written stay, so a later run with
 * skipExisting takes up where this one stopped.
 */
#include "RenderFrames.h"
#include "PictureFile.h"
#include "hostapp/runtime/TerminalProgress.h"
#include "shared/host/CameraObject.h"
#include "shared/host/INode.h"
#include "shared/host/Interface.h"
#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <random>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace host {
namespace {
double Now() { return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count(); }

// A head of "out/f" gives "out", "/f" gives "/" and a bare "f" gives "."; the root has its own
// case because cutting at position 0 would leave an empty path.
std::string FolderOf(const FrameNames& names) {
    const size_t slash = names.head.find_last_of('/');
    if (slash == std::string::npos) return ".";
    return slash == 0 ? "/" : names.head.substr(0, slash);
}

bool IsFile(const std::string& path) {
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

TimeValue FrameTime(int frame) { return TimeValue(frame) * kDefaultTicksPerFrame; }

// The range's one progress line: "Frames 12/120, 6.1 s a frame, about 11 min
// 58 s left", rewritten in place on a terminal and a line a frame in a log.
class RangeProgress {
public:
    RangeProgress(bool on, int total) : on_(on), total_(total), tty_(on && isatty(fileno(stderr))) {}
    ~RangeProgress() {
        if (tty_ && width_ > 0) std::fprintf(stderr, "\n");
    }
    // Expects done to be at least 1, since elapsed is divided by it; the caller counts the frame
    // before it calls.
    void Frame(int done, double elapsed) {
        if (!on_ || total_ <= 0) return;
        char head[96];
        std::snprintf(head, sizeof head, "Frames %d/%d, %.1f s a frame", done, total_, elapsed / done);
        std::string line = head;
        if (const std::string left = ProgressTimeLeft(elapsed, done, total_); !left.empty()) line += ", " + left;
        if (!tty_) {
            std::fprintf(stderr, "%s\n", line.c_str());
        } else {
            std::fprintf(stderr, "\r%s", line.c_str());
            // Spaces cover what is left of a longer earlier line: when the widest so far had 50
            // characters, a line of 47 gets 3.
            if (int(line.size()) < width_) std::fprintf(stderr, "%*s", width_ - int(line.size()), "");
            width_ = std::max(width_, int(line.size()));
        }
        std::fflush(stderr);
    }

private:
    bool on_;
    int total_;
    bool tty_;
    int width_ = 0;
};
}  // namespace

bool CheckFrameFolder(const FrameNames& names, std::string& error) {
    const std::string folder = FolderOf(names);
    struct stat st {};
    if (::stat(folder.c_str(), &st) != 0 || !S_ISDIR(st.st_mode)) {
        error = "the folder \"" + folder + "\" for the frames " +
                (::stat(folder.c_str(), &st) != 0 ? std::string("does not exist") : "is not a folder");
        return false;
    }
    // Only a file made there tells (a read-only file system, a folder root may not write either).
    // Farm nodes share folders, and two of them may run a process of the same number.
    std::random_device random;
    std::string probe;
    int fd = -1;
    // A name already taken is tried again with a new random number, up to 100 times; an error of
    // another kind ends the loop at once, and errno then explains it in the message below.
    for (int attempt = 0; attempt < 100 && fd < 0; ++attempt) {
        probe = folder + "/.cardelhost-probe-" + std::to_string(getpid()) + "-" + std::to_string(random());
        // O_EXCL makes the open fail on an existing name, so the unlink below removes the file
        // made here and not one that was there before.
        fd = ::open(probe.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
        if (fd < 0 && errno != EEXIST) break;
    }
    if (fd < 0) {
        error = "the folder \"" + folder + "\" for the frames cannot be written (" + std::strerror(errno) + ")";
        return false;
    }
    ::close(fd);
    ::unlink(probe.c_str());
    return true;
}

bool CheckFrameRange(const RenderSettings& settings, const FrameRangeJob& job, std::string& error) {
    std::string why;
    if (!settings.shadowMaps.empty()) why = "shadow maps are written for a render of one frame, not of a frame range";
    // The tests stop at the first that fails, so the message is that one's, and the probe file is
    // made only once the range itself has passed.
    if (!why.empty() || !checkFrameRange(job.range, why) || !CheckFrameFolder(job.names, why)) {
        error = "render: " + why;
        return false;
    }
    // A camera that is not there fails here, before any frame, not at the first frame that is not yet written.
    Interface* ip = GetCOREInterface();
    INode* camera = ip->GetINodeByName(settings.camera.c_str());
    if (!camera) {
        error = "render: there is no node named \"" + settings.camera + "\"";
        return false;
    }
    if (!dynamic_cast<CameraObject*>(camera->EvalWorldState(FrameTime(job.range.first)).obj)) {
        error = "render: the node \"" + settings.camera + "\" is not a camera";
        return false;
    }
    return true;
}

bool RenderFrameRange(const RenderSettings& settings, const FrameRangeJob& job, const RenderOneFrame& render,
                      std::string& error, FramesRendered* done) {
    if (!CheckFrameRange(settings, job, error)) return false;

    std::vector<int> frames;
    FramesRendered counts;
    for (int i = 0; i < job.range.count(); ++i) {
        const int f = job.range.frame(i);
        // A regular file under the frame's name counts as done; its contents are not looked at.
        if (job.skipExisting && IsFile(frameFileName(job.names, f))) ++counts.skipped;
        else frames.push_back(f);
    }
    if (settings.progress && counts.skipped > 0)
        std::fprintf(stderr, "render: %d of %d frames already written, %zu to render\n", counts.skipped,
                     job.range.count(), frames.size());

    RenderSettings s = settings;
    // The loop below writes each picture under its frame's name, so the copied settings name no
    // output file.
    s.out.clear();
    s.progress = false;  // the range's line stands for every frame's
    RangeProgress progress(settings.progress, int(frames.size()));
    const double start = Now();
    Image image;
    for (int f : frames) {
        s.time = FrameTime(f);
        const std::string file = frameFileName(job.names, f);
        if (!render(s, image, error) || !WritePictureFile(file, image, error)) {
            error = "frame " + std::to_string(f) + ": " + error;
            // The caller learns how many frames were finished before the failure; when the checks
            // at the top fail, done is left untouched.
            if (done) *done = counts;
            return false;
        }
        ++counts.rendered;
        // Rendering and writing both count but skipped frames do not, so frames that cost no time
        // do not lower the average behind the estimate.
        counts.seconds = Now() - start;
        progress.Frame(counts.rendered, counts.seconds);
    }
    if (done) *done = counts;
    return true;
}
}  // namespace host
