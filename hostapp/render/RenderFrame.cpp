/*
 * Carries one render from its checks to its picture. Begin finds the camera and builds the rays,
 * the Trace template in the header fills the image by way of Progress, WriteImage and Traced, and
 * Finish hands out the figures and writes the file. Begin must succeed before Trace, which
 * dereferences rays_, and SetupDone belongs between the two because the figures are differences
 * between the times these steps record.
 */
#include "RenderFrame.h"
#include "RenderWorld.h"
#include "hostapp/render/core/RaySafeRange.h"
#include "hostapp/scene/SceneRender.h"
#include "shared/host/CameraObject.h"
#include "shared/host/INode.h"
#include "shared/host/Interface.h"
#include "shared/host/Notify.h"
#include <chrono>

namespace host {
namespace {
// Seconds on a clock that does not jump with the system time; the difference between two calls has
// a meaning, a single value has none.
double Now() { return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count(); }
}  // namespace

RenderFrame::RenderFrame(const RenderSettings& s, const char* progressTitle) : s_(s), progress_(progressTitle) {}

RenderFrame::~RenderFrame() {
    // RenderBegin and RenderEnd bracket the render even when it fails half way.
    if (!begun_) return;
    SceneRenderEnd(t_);
    BroadcastNotification(NOTIFY_POST_RENDER);
}

bool RenderFrame::Begin(std::string& error) {
    Interface* ip = GetCOREInterface();
    if (s_.width <= 0 || s_.height <= 0 || s_.width > 16384 || s_.height > 16384) {
        error = "render: the image size " + std::to_string(s_.width) + "x" + std::to_string(s_.height) +
                " is not between 1x1 and 16384x16384";
        return false;
    }
    INode* camNode = ip->GetINodeByName(s_.camera.c_str());
    if (!camNode) {
        error = "render: there is no node named \"" + s_.camera + "\"";
        return false;
    }
    t_ = s_.time.value_or(ip->GetTime());
    start_ = Now();
    BroadcastNotification(NOTIFY_PRE_RENDER);
    SceneRenderBegin(t_);
    // Set before the camera is checked, so that a failure from here on still sends the matching
    // end from the destructor.
    begun_ = true;

    auto* cam = dynamic_cast<CameraObject*>(camNode->EvalWorldState(t_).obj);
    if (!cam) {
        error = "render: the node \"" + s_.camera + "\" is not a camera";
        return false;
    }
    Interval iv = FOREVER;
    const float fov = cam->GetFOV(t_, iv);
    Matrix3 camTM = camNode->GetObjTMAfterWSM(t_);
    // The axes are brought to unit length, so that a scale on the camera's node does not reach the
    // rays.
    for (int r = 0; r < 3; ++r) camTM.SetRow(r, Normalize(camTM.GetRow(r)));
    if (!withinRaySafeRange(camTM.GetTrans())) {
        error = "render: the camera \"" + s_.camera + "\" " + OutOfRange(camTM.GetTrans());
        return false;
    }
    for (int r = 0; r < 3; ++r)
        if (!withinRaySafeRange(camTM.GetRow(r))) {
            error = "render: the camera \"" + s_.camera + "\" has no direction (its transform is not a number)";
            return false;
        }
    rays_ = std::make_unique<CameraRays>(camTM, fov, s_.width, s_.height);
    // At most 8 along each axis, because Trace keeps a pixel's 8 x 8 = 64 samples in an array of
    // fixed size; zero or less selects its adaptive mode.
    samples_ = s_.samples <= 0 ? 0 : std::min(s_.samples, 8);
    return true;
}

void RenderFrame::SetupDone() { setupDone_ = Now(); }

bool RenderFrame::Progress(int done, int total) {
    if (s_.progress) progress_.Update(done, total);
    return !GetCOREInterface()->GetCancel();
}

void RenderFrame::WriteImage(const std::vector<Color>& pixels, Image& image) const {
    image = Image(s_.width, s_.height);
    for (int y = 0; y < s_.height; ++y)
        for (int x = 0; x < s_.width; ++x) {
            // The pixels lie row by row: in a picture 640 wide, pixel (3, 2) is entry 2 * 640 + 3
            // = 1283.
            const Color& c = pixels[size_t(y) * size_t(s_.width) + size_t(x)];
            uint8_t* p = image.pixel(x, y);
            p[0] = ToByte(c.r);
            p[1] = ToByte(c.g);
            p[2] = ToByte(c.b);
            p[3] = 255;
        }
}

bool RenderFrame::Traced(bool finished, std::string& error) {
    traceDone_ = Now();
    if (!finished) error = "render: cancelled";
    return finished;
}

bool RenderFrame::Finish(const Image& image, std::string& error, RenderStats* stats) {
    // Filled before the write, so that the figures reach the caller even when the file cannot be
    // written.
    if (stats) {
        stats->setupSeconds = setupDone_ - start_;
        stats->traceSeconds = traceDone_ - setupDone_;
        stats->primaryRays = rays_traced_;
    }
    if (!s_.out.empty() && !WritePng(s_.out, image, error)) {
        error = "render: " + error;
        return false;
    }
    return true;
}
}  // namespace host
