#pragma once
#include "hostapp/runtime/TerminalProgress.h"
#include <functional>

// The most threads a render runs per core: more only wait for each other.
inline constexpr int kMaxThreadsPerCore = 4;
// The threads a render asking for `asked` runs: one per core for 0 or less,
// else `asked` up to kMaxThreadsPerCore a core.
int renderThreadCount(int asked);

// Runs `tile(x0, y0, x1, y1)` over an image cut into square tiles, on
// renderThreadCount(threads) threads, or fewer when the system starts no
// more (the tiles are done all the same). `progress(done, total)` is called
// on the calling thread now and then; it answers false to cancel the rest.
// Answers false when cancelled. An exception thrown by a tile stops the
// rest and is thrown again on the calling thread once all threads ended.
bool parallelTiles(int width, int height, int threads, const std::function<void(int, int, int, int)>& tile,
                   const std::function<bool(int, int)>& progress = {});
