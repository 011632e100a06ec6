#include "ModuleSurfaces.h"
#include "HostSurfaceServices.h"
#include "cardels/surf/core/SurfaceAnalysis.h"
#include "cardels/surf/core/SurfaceCache.h"
#include "shared/host/Assert.h"
#include "shared/host/INode.h"
#include "shared/host/Object.h"
#include "shared/host/TriObject.h"
#include <memory>
#include <new>
#include <stdexcept>
#include <vector>

namespace ModuleSurfaces {
namespace {
SurfaceCache cache(HostInternalErrors());

// Per surface, so that every followed surface is rebuilt once per new time
// however many surfaces are followed.
struct Rebuilt {
    const void* surface;
    TimeValue time;
};
std::vector<Rebuilt> rebuilt;

SurfaceAnalysis AnalyseWorldState(INode* surface, TimeValue t) {
    // The transform after world-space modifiers evaluates the world state
    // itself; the object is read afterwards, from the state it left.
    const Matrix3 tm = surface->GetObjTMAfterWSM(t);
    Object* obj = surface->EvalWorldState(t, TRUE).obj;
    if (obj && !obj->IsSubClassOf(triObjectClassID) &&
        !SURFACE_CHECK(HostInternalErrors(), obj->CanConvertToType(triObjectClassID)))
        obj = nullptr;
    TriObjectOf tri(obj, t);
    return SurfaceAnalysis::build(surface, tri ? &tri->mesh : nullptr, tm, {nullptr, &HostWaitCursor()});
}

SurfaceCache::Builder BuilderOf(INode* surface, TimeValue t) {
    return [surface, t] { return Analyse(surface, t); };
}
}  // namespace

void Detach() {
    cache.clear();
    std::vector<Rebuilt>().swap(rebuilt);
}

SurfaceAnalysis Analyse(INode* surface, TimeValue t) {
    // Evaluating a large surface can take as long as analysing it.
    WaitCursorScope waitCursor(&HostWaitCursor());
    try {
        return AnalyseWorldState(surface, t);
    } catch (const std::bad_alloc&) {
        HostAssertFailed(__FILE__, __LINE__, "the surface analysis does not fit in memory");
    } catch (const std::length_error& e) {
        HostAssertFailed(__FILE__, __LINE__, e.what());
    }
    SurfaceAnalysis empty;
    empty.surface = surface;
    return empty;
}

void Acquire(INode* surface, TimeValue t) { cache.acquire(surface, BuilderOf(surface, t)); }

void Release(INode* surface) {
    cache.release(surface);
    if (cache.find(surface) < 0) std::erase_if(rebuilt, [&](const Rebuilt& r) { return r.surface == surface; });
}

const SurfaceAnalysis* Get(INode* surface) { return cache.get(surface); }

void Rebuild(INode* surface, TimeValue t) {
    cache.rebuild(surface, BuilderOf(surface, t));
    if (cache.find(surface) < 0) return;
    for (Rebuilt& r : rebuilt)
        if (r.surface == surface) {
            r.time = t;
            return;
        }
    rebuilt.push_back({surface, t});
}

TimeValue LastRebuild(INode* surface) {
    for (const Rebuilt& r : rebuilt)
        if (r.surface == surface) return r.time;
    return TIME_PosInfinity;
}

int References(INode* surface) { return cache.references(surface); }

}  // namespace ModuleSurfaces
