#include "SceneRender.h"
#include "shared/host/DerivedObject.h"
#include "shared/host/INode.h"
#include "shared/host/Interface.h"
#include <set>

namespace host {
namespace {
template <typename Fn>
void ForEachRenderable(INode* n, std::set<Animatable*>& seen, Fn fn) {
    for (int i = 0; i < n->NumberOfChildren(); ++i) {
        INode* c = n->GetChildNode(i);
        // Objects shared by several nodes hear each message once.
        auto visit = [&](Animatable* a) {
            if (a && seen.insert(a).second) fn(a);
        };
        Object* o = c->GetObjectRef();
        while (auto* d = dynamic_cast<IDerivedObject*>(o)) {
            for (int m = 0; m < d->NumModifiers(); ++m) visit(d->GetModifier(m));
            o = d->GetObjRef();
        }
        visit(o);
        for (int m = 0; m < c->NumWSModifiers(); ++m) visit(c->GetWSModifier(m));
        ForEachRenderable(c, seen, fn);
    }
}
}  // namespace

void SceneRenderBegin(TimeValue t) {
    std::set<Animatable*> seen;
    ForEachRenderable(GetCOREInterface()->GetRootNode(), seen, [t](Animatable* a) { a->RenderBegin(t); });
}

void SceneRenderEnd(TimeValue t) {
    std::set<Animatable*> seen;
    ForEachRenderable(GetCOREInterface()->GetRootNode(), seen, [t](Animatable* a) { a->RenderEnd(t); });
}
}  // namespace host
