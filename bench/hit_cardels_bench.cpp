// Picking single cardels in a view: the Cardels object's sub-object hit test
// on an object of 100,000 cardels spread over the Top view, for a click (one
// point, no stop at the first hit) and for a box over a quarter of the view.
// Beside them, the ceiling: one pass over the same vertices, projected and
// tested against the same region, with nothing else done. The object is made
// through the stand-in host with the build's plug-ins and opened at its
// cardel level, as a user would have it.
#include "hostapp/script/LuaHost.h"
#include "hostapp/session/Session.h"
#include "hostapp/views/Viewports.h"
#include "hostapp/views/core/ScreenRegion.h"
#include "hostapp/views/core/ViewProjection.h"
#include "shared/host/BaseObject.h"
#include "shared/host/INode.h"
#include "shared/host/Interface.h"
#include "shared/host/TriObject.h"
#include "shared/host/ViewExp.h"
#include <benchmark/benchmark.h>
#include <cstdio>
#include <vector>

namespace {
constexpr int kTop = 0;
constexpr int kWidth = 640, kHeight = 480;

// 100,000 cardels on a 400 x 250 grid, 4 units apart, in the Top view's
// sight, opened at the cardel level.
constexpr const char* kScene = R"(
local n = host.create("Cardels")
n.name = "Stand"
local s = n.object.subcardels
for row = 0, 249 do
  for col = 0, 399 do s.create({col * 4 - 800, row * 4 - 500, 0}, 3, 5, 1) end
end
s.update()
assert(s.count() == 100000)
host.setViewport("Top", {width = 640, height = 480})
host.zoomExtents("Top")
host.edit(n)
host.subObjectLevel(1)
)";

struct Stand {
    INode* node = nullptr;
    Object* obj = nullptr;
    ViewExp* view = nullptr;
};

Stand TheStand() {
    Stand s;
    s.node = GetCOREInterface()->GetINodeByName("Stand");
    s.obj = s.node ? s.node->GetObjectRef() : nullptr;
    s.view = host::GetViewport(kTop);
    return s;
}

// The click lands in the middle of the view; the box is its upper left quarter.
void Corners(bool box, IPoint2* p) {
    if (box) {
        p[0] = IPoint2(0, 0);
        p[1] = IPoint2(kWidth / 2, kHeight / 2);
    } else {
        p[0] = p[1] = IPoint2(kWidth / 2 + 1, kHeight / 2 + 1);
    }
}

void BM_SubObjectHitTest(benchmark::State& state) {
    const bool box = state.range(0) == 1;
    Stand s = TheStand();
    if (!s.obj) {
        state.SkipWithError("no stand");
        return;
    }
    IPoint2 p[2];
    Corners(box, p);
    const TimeValue t = GetCOREInterface()->GetTime();
    long long hits = 0;
    for (auto _ : state) {
        s.view->ClearSubObjHitList();
        s.obj->HitTest(t, s.node, box ? HITTYPE_BOX : HITTYPE_POINT, TRUE, 0, p, s.view, nullptr);
        hits += s.view->NumSubObjHits();
    }
    state.counters["hits"] = benchmark::Counter(double(hits) / double(state.iterations()));
    state.SetLabel(box ? "box over a quarter" : "click");
}

// The ceiling: every vertex of the object's mesh projected once and tested
// against the same region.
void BM_VertexPassOnly(benchmark::State& state) {
    const bool box = state.range(0) == 1;
    Stand s = TheStand();
    if (!s.obj) {
        state.SkipWithError("no stand");
        return;
    }
    const TimeValue t = GetCOREInterface()->GetTime();
    TriObjectOf tri(s.obj, t);
    if (!tri) {
        state.SkipWithError("the stand gives no mesh");
        return;
    }
    const Mesh& mesh = tri->mesh;
    IPoint2 p[2];
    Corners(box, p);
    const host::view::ScreenRegion region =
        box ? host::view::boxRegion(float(p[0].x), float(p[0].y), float(p[1].x), float(p[1].y), true)
            : host::view::pointRegion(float(p[0].x), float(p[0].y), 4);
    const host::view::ViewProjection vp = host::ViewportProjection(kTop, t);
    const Matrix3 tm = s.node->GetObjectTM(t);
    std::vector<host::view::ScreenPoint> screen(mesh.verts.size());
    long long hits = 0;
    for (auto _ : state) {
        host::view::projectPoints(vp, tm, mesh.verts.data(), mesh.verts.size(), screen.data());
        for (const host::view::ScreenPoint& sp : screen) hits += host::view::regionHitsPoint(region, sp.x, sp.y);
    }
    state.counters["hits"] = benchmark::Counter(double(hits) / double(state.iterations()));
    state.SetLabel(box ? "box over a quarter" : "click");
}

BENCHMARK(BM_SubObjectHitTest)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_VertexPassOnly)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime();
}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    host::Startup(CARDELS_PLUGIN_DIR);
    {
        host::LuaHost lua;
        if (!lua.RunString(kScene, "stand")) {
            std::fprintf(stderr, "the stand failed: %s\n", lua.error().c_str());
            host::Shutdown();
            return 1;
        }
    }
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    host::Shutdown();
    return 0;
}
