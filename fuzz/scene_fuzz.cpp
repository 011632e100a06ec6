// libFuzzer target: a scene file made of any bytes. The host loads it as
// host.load does, then uses what it got as a script would: evaluates every
// node, turns each object into a mesh, saves the scene again and renders a
// few pixels through a camera of its own. Whatever the bytes, the host must
// answer with a message, never crash, overflow or allocate without bound.
//
// Sizes at the top of their ranges (a terrain of 2000 segments a side, an
// 8192-pixel shadow map) are legitimate, and under the sanitizers'
// instrumentation take longer than libFuzzer's limit for one input: here
// every whole-number parameter is held to a small range, so that each input
// stays cheap. Loading still meets every value a file holds, and clamps one
// outside the range as it clamps any other.
#include "hostapp/files/SceneFile.h"
#include "hostapp/render/Renderer.h"
#include "hostapp/runtime/ClassDirectory.h"
#include "hostapp/runtime/CoreInterface.h"
#include "hostapp/scene/Scene.h"
#include "hostapp/session/Session.h"
#include "shared/host/INode.h"
#include "shared/host/Interface.h"
#include "shared/host/Object.h"
#include "shared/host/ParamBlock2.h"
#include "shared/host/TriObject.h"
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <exception>
#include <string>
#include <unistd.h>
#include <vector>

namespace {
std::string gScratch;  // where the loaded scene is saved again

// A refusal (out of memory, a mesh too large to hold) is an answer, not a fault.
template <typename F>
void Answered(F&& f) {
    try {
        f();
    } catch (const std::exception&) {
    }
}

constexpr int kSmall = 64;

void KeepWholeNumbersSmall() {
    for (ParamBlockDesc2* desc : host::ParamBlockDescs())
        for (ParamDef& p : desc->paramdefs) {
            if (base_type(p.type) != TYPE_INT) continue;
            const int lowest = p.has_range ? p.range_low.i : -kSmall;
            const int highest = p.has_range ? p.range_high.i : kSmall;
            const int low = std::min(std::max(lowest, -kSmall), highest);
            const int high = std::max(std::min(highest, std::max(low, 0) + kSmall), low);
            p.Range(low, high);
        }
}

void UseScene() {
    Interface* ip = GetCOREInterface();
    const TimeValue t = ip->GetTime();
    std::vector<INode*> nodes;
    host::ForEachNode([&](INode* n) { nodes.push_back(n); });
    for (INode* n : nodes)
        Answered([&] {
            const ObjectState& os = n->EvalWorldState(t);
            if (!os.obj || !os.obj->CanConvertToType(triObjectClassID)) return;
            Object* c = os.obj->ConvertToType(t, triObjectClassID);
            if (c && c != os.obj) c->DeleteThis();
        });
    std::string error;
    Answered([&] { host::SaveScene(gScratch, error); });

    ClassDesc* cd = host::FindClassByName("Target Camera");
    auto* cam = cd ? dynamic_cast<Object*>(static_cast<Animatable*>(cd->Create(FALSE))) : nullptr;
    if (!cam) return;
    INode* camNode = ip->CreateObjectNode(cam);
    camNode->SetName("FuzzCamera");
    Matrix3 tm = TransMatrix(Point3(0, -300, 200));
    camNode->SetNodeTM(t, tm);
    host::RenderSettings s;
    s.camera = "FuzzCamera";
    s.width = 8;
    s.height = 6;
    s.threads = 1;
    s.progress = false;
    Image image;
    Answered([&] { host::RenderScene(s, image, error); });
}
}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    host::Startup(CARDELS_PLUGIN_DIR);
    KeepWholeNumbersSmall();
    char dir[] = "/tmp/scene_fuzz.XXXXXX";
    if (!mkdtemp(dir)) std::abort();
    gScratch = std::string(dir) + "/saved.cdls";
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string error;
    Answered([&] { host::LoadSceneData(std::vector<uint8_t>(data, data + size), "fuzz.cdls", error); });
    UseScene();
    host::ResetScene();
    host::ResetCoreInterface();  // the status record would grow with every input
    return 0;
}
