#include "ParallelTiles.h"
#include <algorithm>
#include <atomic>
#include <chrono>
#include <exception>
#include <mutex>
#include <system_error>
#include <thread>
#include <vector>

int renderThreadCount(int asked) {
    const int cores = int(std::max(1u, std::thread::hardware_concurrency()));
    if (asked <= 0) return cores;
    return std::min(asked, kMaxThreadsPerCore * cores);
}

bool parallelTiles(int width, int height, int threads, const std::function<void(int, int, int, int)>& tile,
                   const std::function<bool(int, int)>& progress) {
    constexpr int kTile = 32;
    const int tx = (width + kTile - 1) / kTile, ty = (height + kTile - 1) / kTile, total = tx * ty;
    if (total <= 0) return true;
    threads = std::min(renderThreadCount(threads), total);
    std::atomic<int> next{0}, done{0};
    std::atomic<bool> cancelled{false};
    // The first exception of a tile ends the others and is thrown again
    // once every thread has ended, on the calling thread.
    std::exception_ptr failure;
    std::mutex failureLock;
    auto runTile = [&](int i) {
        try {
            const int x0 = (i % tx) * kTile, y0 = (i / tx) * kTile;
            tile(x0, y0, std::min(width, x0 + kTile), std::min(height, y0 + kTile));
        } catch (...) {
            std::lock_guard<std::mutex> lock(failureLock);
            if (!failure) failure = std::current_exception();
            cancelled = true;
        }
        ++done;
    };
    auto work = [&] {
        for (int i; !cancelled && (i = next++) < total;) runTile(i);
    };
    // With progress to report and several threads, every worker is a pool
    // thread and the calling thread only watches. A thread the system will
    // not start is done without: the others, or the calling thread, take
    // its tiles.
    const bool wantWatch = progress && threads > 1;
    std::vector<std::thread> pool;
    for (int t = wantWatch ? 0 : 1; t < threads; ++t) {
        try {
            pool.emplace_back(work);
        } catch (const std::system_error&) {
            break;
        }
    }
    const bool watch = wantWatch && !pool.empty();
    if (!progress) {
        work();
    } else if (!watch) {
        // The calling thread works and reports progress after each tile.
        for (int i; !cancelled && (i = next++) < total;) {
            runTile(i);
            if (!cancelled && !progress(done, total)) cancelled = true;
        }
    } else {
        while (done < total && !cancelled) {
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
            if (!progress(done, total)) cancelled = true;
        }
    }
    for (auto& t : pool) t.join();
    if (failure) std::rethrow_exception(failure);
    if (progress && !cancelled) progress(total, total);
    return !cancelled;
}
