#pragma once
#include "Renderer.h"
#include "hostapp/render/core/Antialias.h"
#include "hostapp/render/core/CameraRays.h"
#include "hostapp/render/core/ParallelTiles.h"
#include "hostapp/runtime/TerminalProgress.h"
#include "shared/host/TimeValue.h"
#include <algorithm>
#include <array>
#include <atomic>
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace host {
// What every renderer does around its own tracing: checks the image size,
// finds the camera at the scene's time, tells the scene that a render
// begins and (on every way out) that it ended, traces the pixels on the
// settings' threads with a progress line and the cancel button polled,
// averages the samples per pixel and writes the picture and the figures.
class RenderFrame {
public:
    explicit RenderFrame(const RenderSettings& s, const char* progressTitle = "Rendering");
    ~RenderFrame();
    RenderFrame(const RenderFrame&) = delete;
    RenderFrame& operator=(const RenderFrame&) = delete;

    // False with a message naming the problem (a size out of range, no such camera).
    bool Begin(std::string& error);
    TimeValue Time() const { return t_; }
    // The end of the set-up, for the figures.
    void SetupDone();

    // Traces every pixel into `image`: each tile asks `makeSampler()` for a
    // sampler of its own, which answers the Color along a ray (origin and a
    // direction, not normalised). Every pixel averages samples^2 rays spread
    // over it; without samples (0) the picture is antialiased adaptively:
    // every pixel is traced through its middle, then kAdaptiveGrid^2
    // jittered samples more where it differs from a neighbour by more than
    // kAdaptiveContrast in a channel (the outlines of trees, shadows and the
    // horizon, not the open ground or sky). False with a message when
    // cancelled.
    template <class MakeSampler>
    bool Trace(Image& image, MakeSampler makeSampler, std::string& error);

    // The figures, and the picture written when the settings name a file.
    bool Finish(const Image& image, std::string& error, RenderStats* stats);

private:
    static constexpr int kAdaptiveGrid = 2;
    static constexpr float kAdaptiveContrast = 0.1f;

    bool Traced(bool finished, std::string& error);
    void WriteImage(const std::vector<Color>& pixels, Image& image) const;
    bool Progress(int done, int total);
    // A shade that is no number (a NaN from a material) is black, not an undefined conversion.
    static uint8_t ToByte(float v) { return v > 0 ? uint8_t(std::min(v, 1.0f) * 255.0f + 0.5f) : 0; }

    const RenderSettings& s_;
    TimeValue t_ = 0;
    bool begun_ = false;
    double start_ = 0, setupDone_ = 0, traceDone_ = 0;
    int samples_ = 0;  // along each axis; 0: adaptive
    std::atomic<long long> rays_traced_{0};
    std::unique_ptr<CameraRays> rays_;
    TerminalProgress progress_;
};

template <class MakeSampler>
bool RenderFrame::Trace(Image& image, MakeSampler makeSampler, std::string& error) {
    const bool adaptive = samples_ == 0;
    const int n = adaptive ? kAdaptiveGrid : samples_, passes = adaptive ? 2 : 1;
    // Runs `pixel(sample, x, y)` over every pixel, on tiles.
    auto pass = [&](int index, auto&& pixel) {
        return parallelTiles(
            s_.width, s_.height, s_.threads,
            [&](int x0, int y0, int x1, int y1) {
                auto sample = makeSampler();
                for (int y = y0; y < y1; ++y)
                    for (int x = x0; x < x1; ++x) pixel(sample, x, y);
            },
            [&](int done, int total) { return Progress(index * total + done, passes * total); });
    };
    // The sum of count x count stratified samples of pixel (x, y).
    auto sumOf = [&](auto& sample, int x, int y, int count, bool jitter) {
        std::array<PixelSample, 64> at;
        stratifiedSamples(x, y, count, jitter, std::span(at.data(), size_t(count * count)));
        Color sum(0, 0, 0);
        for (int k = 0; k < count * count; ++k)
            sum += sample(rays_->origin(), rays_->direction(float(x) + at[size_t(k)].x, float(y) + at[size_t(k)].y));
        rays_traced_ += count * count;
        return sum;
    };
    const size_t w = size_t(s_.width);
    std::vector<Color> first(w * size_t(s_.height));
    bool finished = pass(0, [&](auto& sample, int x, int y) {
        const int count = adaptive ? 1 : n;
        first[size_t(y) * w + size_t(x)] = sumOf(sample, x, y, count, false) * (1.0f / float(count * count));
    });
    if (!finished || !adaptive) {
        WriteImage(first, image);
        return Traced(finished, error);
    }
    // A pixel that differs from a neighbour is traced again with jittered
    // samples, which it averages with its middle.
    std::vector<Color> refined = first;
    finished = pass(1, [&](auto& sample, int x, int y) {
        if (!differsFromNeighbours(first, s_.width, s_.height, x, y, kAdaptiveContrast)) return;
        const size_t i = size_t(y) * w + size_t(x);
        refined[i] = (first[i] + sumOf(sample, x, y, n, true)) * (1.0f / float(n * n + 1));
    });
    WriteImage(refined, image);
    return Traced(finished, error);
}
}  // namespace host
