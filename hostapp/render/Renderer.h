#pragma once
#include "hostapp/image/Image.h"
#include "shared/host/Color.h"
#include <optional>
#include <string>

namespace host {
struct RenderSettings {
    std::string renderer;  // "" or "scanline", or "mental ray" (see hostapp/mray/RenderWith.h)
    std::string camera;    // the name of the camera node
    int width = 640, height = 480;
    std::string out;                           // a PNG file to write, or nothing
    bool shadows = true;                       // lights' shadows
    int samples = 1;                           // samples per pixel along each axis
    int threads = 0;                           // 0: one per core
    bool progress = true;                      // a progress line on the terminal for long renders
    std::optional<Color> ambient, background;  // when not given: the render environment's
};

struct RenderStats {
    double setupSeconds = 0;  // meshes, ray scenes, shadow maps
    double traceSeconds = 0;  // the pixels
    long long primaryRays = 0;
};

// Renders the scene at the current time through the camera node: sends
// RenderBegin to every object and modifier, collects the render meshes,
// draws the shadows, traces every pixel and sends RenderEnd. False with a
// message naming the problem (no such camera, an unwritable file, ...).
bool RenderScene(const RenderSettings& settings, Image& image, std::string& error, RenderStats* stats = nullptr);
}  // namespace host
