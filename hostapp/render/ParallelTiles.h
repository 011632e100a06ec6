#pragma once
#include <functional>
#include <string>

// Runs `tile(x0, y0, x1, y1)` over an image cut into square tiles, on
// `threads` threads (0 = one per core). `progress(done, total)` is called on
// the calling thread now and then; it answers false to cancel the rest.
// Answers false when cancelled.
bool ParallelTiles(int width, int height, int threads, const std::function<void(int, int, int, int)>& tile,
                   const std::function<bool(int, int)>& progress = {});

// A progress line on the terminal for work that lasts longer than a second:
// "<title> NN%" rewritten in place, finished with a newline.
class TerminalProgress {
public:
    explicit TerminalProgress(std::string title);
    ~TerminalProgress();
    void Update(int done, int total);

private:
    std::string title_;
    double start_;
    int shown_ = -1;
};
