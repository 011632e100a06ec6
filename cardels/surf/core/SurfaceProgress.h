#pragma once

// The progress display a surface build can drive. A build given none shows
// no progress. The Surf modifier gives its builds none: an analysis is built
// under the wait cursor alone, whether an evaluation or the "Update" button
// asks for it.
class SurfaceProgress {
public:
    virtual ~SurfaceProgress() = default;
    virtual void start(const char* title) = 0;
    // Whole percentages, rising, each shown once.
    virtual void update(int percent) = 0;
    virtual void end() = 0;
};
