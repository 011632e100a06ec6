#pragma once
#include "CardelFaceCompaction.h"
#include <atomic>
#include <thread>

// Closes up a pass's faces while the pass still works through the vertices:
// the two touch different arrays and share only the keep bits. With a second
// thread (when asked for and to be had) the faces follow on it, handed the
// keep bits a stretch at a time; without one they all follow in `finish`.
class TrailingFaceCloseUp {
public:
    TrailingFaceCloseUp(Mesh& mesh, const std::vector<uint64_t>& keep, int64_t cardels, int64_t vpc, int64_t fpc,
                        bool clearHidden, bool threaded);
    // Lets the second thread run out, should the pass end early.
    ~TrailingFaceCloseUp();
    TrailingFaceCloseUp(const TrailingFaceCloseUp&) = delete;
    TrailingFaceCloseUp& operator=(const TrailingFaceCloseUp&) = delete;

    // The keep bits of cardels below `upTo` are final.
    void handOver(int64_t upTo) {
        if (worker_.joinable()) ready_.store(upTo, std::memory_order_release);
    }
    // Waits for every cardel's faces; returns the number of faces kept.
    int64_t finish();

private:
    void follow();

    // Each on cache lines of its own, away from what the vertex pass keeps
    // writing and from each other.
    alignas(64) CardelFaceCompactor faces_;
    alignas(64) std::atomic<int64_t> ready_{0};
    alignas(64) int64_t cardels_;
    std::thread worker_;
};
