#pragma once

// The progress display a surface build drives; the plug-in shell forwards it
// to the host's progress bar. A build given none shows no progress.
class SurfaceProgress {
public:
    virtual ~SurfaceProgress() = default;
    virtual void start(const char* title) = 0;
    // Whole percentages, rising, each shown once.
    virtual void update(int percent) = 0;
    virtual void end() = 0;
};
