/*
 * Shares a run of indices among threads through one atomic counter, each thread taking the next
 * index when it is free, so uneven bodies balance out.
 */
#include "ScatterThreads.h"
#include <algorithm>
#include <atomic>
#include <exception>
#include <mutex>
#include <system_error>
#include <thread>
#include <vector>

int scatterThreadCount(int asked) {
    if (asked > 0) return std::min(asked, 64);
    return int(std::clamp(std::thread::hardware_concurrency(), 1u, 64u));
}

void forEachSpread(int threads, size_t count, const std::function<void(size_t)>& body) {
    std::atomic<size_t> next{0};
    std::atomic<bool> failed{false};
    std::exception_ptr error;
    std::mutex errorLock;
    auto work = [&] {
        // The flag is read before an index is claimed; a late view of it only lets another body
        // run.
        for (size_t i; !failed.load(std::memory_order_relaxed) && (i = next.fetch_add(1)) < count;) {
            try {
                body(i);
            } catch (...) {
                const std::lock_guard<std::mutex> lock(errorLock);
                if (!error) error = std::current_exception();
                failed = true;
            }
        }
    };
    std::vector<std::thread> helpers;
    // The caller counts as one thread: 8 threads for 3 indices start 2 helpers. Testing count
    // first keeps count - 1 from wrapping at 0.
    const size_t wanted = std::min<size_t>(size_t(std::max(threads, 1)) - 1, count > 0 ? count - 1 : 0);
    for (size_t t = 0; t < wanted; ++t) {
        try {
            helpers.emplace_back(work);
        } catch (const std::system_error&) {
            break;  // no more threads to be had: the ones running share the rest
        }
    }
    work();
    for (std::thread& t : helpers) t.join();
    // Read without the lock, as every helper has been joined.
    if (error) std::rethrow_exception(error);
}
