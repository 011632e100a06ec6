/*
 * Finds an object's nodes by enumerating its dependents, recursing through modifier stacks and
 * collecting matches in one shared list.
 */
#include "ObjectNodes.h"
#include "shared/host/Object.h"

namespace {
// Walks up from the object through the modifier stacks over it to the nodes.
class NodeFinder : public DependentEnumProc {
public:
    NodeFinder(ReferenceTarget* obj, INodeTab& nodes) : obj_(obj), nodes_(nodes) {}
    int proc(ReferenceMaker* rm) override {
        if (auto* n = dynamic_cast<INode*>(rm)) {
            Object* o = n->GetObjectRef();
            // A node can depend on the object in other ways than showing it, so its object
            // reference is checked, directly and beneath modifiers.
            if (o && (o == obj_ || o->FindBaseObject() == obj_)) nodes_.push_back(n);
        } else if (rm->SuperClassID() == GEN_DERIVOB_CLASS_ID) {
            if (auto* stack = dynamic_cast<ReferenceTarget*>(rm)) stack->DoEnumDependents(this);
        }
        // Zero lets the enumeration go on to the remaining dependents.
        return 0;
    }

private:
    ReferenceTarget* obj_;
    INodeTab& nodes_;
};
}  // namespace

INodeTab NodesOfObject(ReferenceTarget* obj) {
    INodeTab nodes;
    if (!obj) return nodes;
    NodeFinder finder(obj, nodes);
    obj->DoEnumDependents(&finder);
    return nodes;
}
