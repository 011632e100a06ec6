#pragma once
#include "Renderer.h"
#include "hostapp/render/core/CameraRays.h"
#include "hostapp/render/core/ParallelTiles.h"
#include "hostapp/runtime/TerminalProgress.h"
#include "shared/host/TimeValue.h"
#include <algorithm>
#include <memory>
#include <string>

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
    // direction, not normalised); every pixel averages samples^2 rays spread
    // over it. False with a message when cancelled.
    template <class MakeSampler>
    bool Trace(Image& image, MakeSampler makeSampler, std::string& error);

    // The figures, and the picture written when the settings name a file.
    bool Finish(const Image& image, std::string& error, RenderStats* stats);

private:
    bool Traced(bool finished, std::string& error);
    bool Progress(int done, int total);
    static uint8_t ToByte(float v) { return uint8_t(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); }

    const RenderSettings& s_;
    TimeValue t_ = 0;
    bool begun_ = false;
    double start_ = 0, setupDone_ = 0, traceDone_ = 0;
    int samples_ = 1;
    std::unique_ptr<CameraRays> rays_;
    TerminalProgress progress_;
};

template <class MakeSampler>
bool RenderFrame::Trace(Image& image, MakeSampler makeSampler, std::string& error) {
    const int n = samples_;
    image = Image(s_.width, s_.height);
    const bool finished = ParallelTiles(
        s_.width, s_.height, s_.threads,
        [&](int x0, int y0, int x1, int y1) {
            auto sample = makeSampler();
            const Point3 org = rays_->Origin();
            for (int y = y0; y < y1; ++y)
                for (int x = x0; x < x1; ++x) {
                    Color sum(0, 0, 0);
                    for (int j = 0; j < n; ++j)
                        for (int i = 0; i < n; ++i) {
                            const float px = float(x) + (float(i) + 0.5f) / float(n);
                            const float py = float(y) + (float(j) + 0.5f) / float(n);
                            sum += sample(org, rays_->Direction(px, py));
                        }
                    sum = sum * (1.0f / float(n * n));
                    uint8_t* p = image.pixel(x, y);
                    p[0] = ToByte(sum.r);
                    p[1] = ToByte(sum.g);
                    p[2] = ToByte(sum.b);
                    p[3] = 255;
                }
        },
        [&](int done, int total) { return Progress(done, total); });
    return Traced(finished, error);
}
}  // namespace host
