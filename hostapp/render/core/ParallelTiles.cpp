#include "ParallelTiles.h"
#include <algorithm>
#include <atomic>
#include <chrono>
#include <thread>
#include <vector>

bool ParallelTiles(int width, int height, int threads, const std::function<void(int, int, int, int)>& tile,
                   const std::function<bool(int, int)>& progress) {
    constexpr int kTile = 32;
    const int tx = (width + kTile - 1) / kTile, ty = (height + kTile - 1) / kTile, total = tx * ty;
    if (total <= 0) return true;
    if (threads <= 0) threads = int(std::max(1u, std::thread::hardware_concurrency()));
    threads = std::min(threads, total);
    std::atomic<int> next{0}, done{0};
    std::atomic<bool> cancelled{false};
    auto work = [&] {
        for (int i; !cancelled && (i = next++) < total;) {
            const int x0 = (i % tx) * kTile, y0 = (i / tx) * kTile;
            tile(x0, y0, std::min(width, x0 + kTile), std::min(height, y0 + kTile));
            ++done;
        }
    };
    // With progress to report and several threads, every worker is a pool
    // thread and the calling thread only watches.
    const bool watch = progress && threads > 1;
    std::vector<std::thread> pool;
    for (int t = watch ? 0 : 1; t < threads; ++t) pool.emplace_back(work);
    if (!progress) {
        work();
    } else {
        // The calling thread reports progress while the pool works.
        if (threads == 1) {
            for (int i; !cancelled && (i = next++) < total;) {
                const int x0 = (i % tx) * kTile, y0 = (i / tx) * kTile;
                tile(x0, y0, std::min(width, x0 + kTile), std::min(height, y0 + kTile));
                ++done;
                if (!progress(done, total)) cancelled = true;
            }
        } else {
            while (done < total && !cancelled) {
                std::this_thread::sleep_for(std::chrono::milliseconds(50));
                if (!progress(done, total)) cancelled = true;
            }
        }
    }
    for (auto& t : pool) t.join();
    if (progress && !cancelled) progress(total, total);
    return !cancelled;
}
