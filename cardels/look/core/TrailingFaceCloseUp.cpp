#include "TrailingFaceCloseUp.h"
#include <system_error>

TrailingFaceCloseUp::TrailingFaceCloseUp(Mesh& mesh, const std::vector<uint64_t>& keep, int64_t cardels, int64_t vpc,
                                         int64_t fpc, bool clearHidden, bool threaded)
    : faces_(mesh, keep, vpc, fpc, clearHidden), cardels_(cardels) {
    // On a single processor the second thread would only take turns with this one.
    if (!threaded || std::thread::hardware_concurrency() < 2) return;
    try {
        worker_ = std::thread([this] { follow(); });
    } catch (const std::system_error&) {
        // No thread to be had: the faces follow on the caller's.
    }
}

TrailingFaceCloseUp::~TrailingFaceCloseUp() {
    if (!worker_.joinable()) return;
    ready_.store(cardels_, std::memory_order_release);
    worker_.join();
}

void TrailingFaceCloseUp::follow() {
    for (int64_t done = 0; done < cardels_;) {
        const int64_t upTo = ready_.load(std::memory_order_acquire);
        if (upTo == done) {
            std::this_thread::yield();
            continue;
        }
        faces_.advance(upTo);
        done = upTo;
    }
}

int64_t TrailingFaceCloseUp::finish() {
    if (worker_.joinable()) {
        ready_.store(cardels_, std::memory_order_release);
        worker_.join();
    } else {
        faces_.advance(cardels_);
    }
    return faces_.facesKept();
}
