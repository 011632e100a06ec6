#pragma once
#include "hostapp/runtime/TerminalProgress.h"
#include <functional>

// Runs `tile(x0, y0, x1, y1)` over an image cut into square tiles, on
// `threads` threads (0 = one per core). `progress(done, total)` is called on
// the calling thread now and then; it answers false to cancel the rest.
// Answers false when cancelled.
bool ParallelTiles(int width, int height, int threads, const std::function<void(int, int, int, int)>& tile,
                   const std::function<bool(int, int)>& progress = {});
