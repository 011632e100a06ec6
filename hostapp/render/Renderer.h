#pragma once
#include "hostapp/image/Image.h"
#include "shared/host/Color.h"
#include "shared/host/TimeValue.h"
#include <optional>
#include <string>

namespace host {
struct RenderSettings {
    std::string renderer;  // "" or "scanline", or "mental ray" (see RenderWith.h)
    std::string camera;    // the name of the camera node
    int width = 640, height = 480;
    std::string out;                           // a PNG file to write, or nothing
    std::optional<TimeValue> time;             // the time to render; the current time when not given
    bool shadows = true;                       // lights' shadows
    int samples = 0;                           // samples per pixel along each axis; 0: adaptive antialiasing
    int threads = 0;                           // 0: one per core
    bool progress = true;                      // a progress line on the terminal for long renders
    std::optional<Color> ambient, background;  // when not given: the render environment's
    std::string shadowMaps;                    // a folder for each shadowed light's map, or nothing
};

struct RenderStats {
    double setupSeconds = 0;   // meshes, ray scenes, shadow maps
    double shadowSeconds = 0;  // of them the lights' shadow-map updates
    double traceSeconds = 0;  // the pixels
    long long primaryRays = 0;
};

// Renders the scene at the settings' time (else the current time) through the camera node: sends
// RenderBegin to every object and modifier, collects the render meshes,
// draws the shadows, traces every pixel and sends RenderEnd. False with a
// message naming the problem (no such camera, an unwritable file, ...).
// What each shadowed light drew is kept for LastShadowMap
// (ShadowMapRecords.h), and written to `shadowMaps` when given.
bool RenderScene(const RenderSettings& settings, Image& image, std::string& error, RenderStats* stats = nullptr);
}  // namespace host
