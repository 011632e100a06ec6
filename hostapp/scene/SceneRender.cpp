/*
 * Tells the objects and modifiers in the scene that a render begins or ends. Both calls gather
 * their list from the nodes first, then notify each entry that is still alive by its serial.
 */
#include "SceneRender.h"
#include "Scene.h"
#include "hostapp/runtime/Registry.h"
#include "shared/host/DerivedObject.h"
#include <unordered_set>
#include <utility>
#include <vector>

namespace host {
namespace {
using Told = std::vector<std::pair<Animatable*, uint64_t>>;

void Add(Animatable* a, Told& out, std::unordered_set<Animatable*>& seen) {
    // An object or modifier shared by several nodes is listed once, at its first appearance.
    if (a && seen.insert(a).second) out.emplace_back(a, a->HostSerial());
}

void AddObject(Object* o, Told& out, std::unordered_set<Animatable*>& seen) {
    if (!o) return;
    auto* stack = dynamic_cast<IDerivedObject*>(o);
    if (!stack) return Add(o, out, seen);
    // The object beneath comes first, then the stack, then its modifiers from the highest index
    // down to 0. The call recurses, since a stack may sit on another stack.
    AddObject(stack->GetObjRef(), out, seen);
    Add(stack, out, seen);
    for (int i = stack->NumModifiers() - 1; i >= 0; --i) Add(stack->GetModifier(i), out, seen);
}

// Everything to tell, gathered first: a handler may change the scene.
Told Gather() {
    Told out;
    std::unordered_set<Animatable*> seen;
    ForEachNode([&](INode* n) {
        AddObject(n->GetObjectRef(), out, seen);
        for (int i = 0; i < n->NumWSModifiers(); ++i) Add(n->GetWSModifier(i), out, seen);
    });
    return out;
}
}  // namespace

void SceneRenderBegin(TimeValue t) {
    for (auto& [a, serial] : Gather())
        if (IsAlive(a, serial)) a->RenderBegin(t, 0);
}

void SceneRenderEnd(TimeValue t) {
    for (auto& [a, serial] : Gather())
        if (IsAlive(a, serial)) a->RenderEnd(t);
}
}  // namespace host
