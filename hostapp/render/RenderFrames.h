#pragma once
#include "Renderer.h"
#include "hostapp/render/core/FrameRange.h"
#include <functional>
#include <string>

namespace host {
// A render of a frame range: each frame into a file of its own name.
struct FrameRangeJob {
    FrameRange range;
    FrameNames names;           // where each frame goes (frameFileName)
    bool skipExisting = false;  // a frame whose file is there is left as it is
};

struct FramesRendered {
    int rendered = 0, skipped = 0;
    double seconds = 0;  // of the frames rendered, set-up included
};

// False with a message when the folder the frames go to cannot take a new
// file (missing, not a folder, read-only): a file is made there and removed.
bool CheckFrameFolder(const FrameNames& names, std::string& error);

// What a range render checks before its first frame: the range, the folder
// (CheckFrameFolder) and that the camera is a camera node of the scene.
bool CheckFrameRange(const RenderSettings& settings, const FrameRangeJob& job, std::string& error);

// Renders one frame with the settings (their time and no file to write).
using RenderOneFrame = std::function<bool(const RenderSettings&, Image&, std::string&)>;

// Renders every frame of the range with `render`, each at its own time, and
// writes it with WritePictureFile (a new file renamed into place once
// complete), after CheckFrameRange. With `progress`, one
// line over the whole range on stderr (frames done, time a frame, time left)
// instead of each frame's own. Frames already written stay when a later one
// fails; the message names the frame.
bool RenderFrameRange(const RenderSettings& settings, const FrameRangeJob& job, const RenderOneFrame& render,
                      std::string& error, FramesRendered* done = nullptr);
}  // namespace host
