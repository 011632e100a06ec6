/*
 * Moves one node out of the scene and back as the hold is undone and redone. TakeOut writes down
 * the parent, the place, the children and the reference slots before it breaks those links, and
 * PutBack rebuilds them from these notes. Each noted pointer carries its serial, because its
 * object may die while the record waits in the history.
 */
#include "NodeRestore.h"
#include "Scene.h"
#include "hostapp/runtime/RefLinks.h"
#include "hostapp/runtime/Registry.h"
#include "shared/host/Notify.h"
#include <algorithm>

namespace host {
NodeRestore::NodeRestore(NodeImpl* node, Change change)
    : node_(node), serial_(node ? node->HostSerial() : 0), change_(change) {
    if (change_ == Deleted) TakeOut();
}

NodeRestore::~NodeRestore() {
    // The record owns the node only while it is out; once back, the scene does.
    if (out_ && IsAlive(node_, serial_)) node_->DeleteMe();
}

void NodeRestore::Restore(int) { change_ == Created ? TakeOut() : PutBack(); }
void NodeRestore::Redo() { change_ == Created ? PutBack() : TakeOut(); }

void NodeRestore::TakeOut() {
    if (out_ || !IsAlive(node_, serial_)) return;
    BroadcastNotification(NOTIFY_SCENE_PRE_DELETED_NODE, node_);
    auto* parent = dynamic_cast<NodeImpl*>(node_->GetParentNode());
    parent_ = parent;
    parentSerial_ = parent ? parent->HostSerial() : 0;
    index_ = parent ? parent->ChildIndex(node_) : 0;
    children_.clear();
    INode* heir = parent ? static_cast<INode*>(parent) : Root();
    while (node_->NumberOfChildren() > 0) {
        auto* c = dynamic_cast<NodeImpl*>(node_->GetChildNode(0));
        children_.emplace_back(c, c->HostSerial());
        heir->AttachChild(c, 1);
    }
    heldBy_.clear();
    for (int d = 0; d < node_->NumDependents(); ++d) {
        ReferenceMaker* m = node_->Dependent(d);
        // A maker can be listed more than once among the dependents, and each visit scans all its
        // slots, so the check on maker and slot keeps an entry from being noted twice.
        for (int r = 0, n = m->NumRefs(); r < n; ++r)
            if (m->GetReference(r) == node_ &&
                std::none_of(heldBy_.begin(), heldBy_.end(), [&](const HeldBy& h) { return h.maker == m && h.ref == r; }))
                heldBy_.push_back({m, m->HostSerial(), r});
    }
    node_->Detach();
    out_ = true;
    node_->NotifyDependents(FOREVER, PART_ALL, REFMSG_TARGET_DELETED, NOTIFY_ALL, FALSE);
    // Asked again because a handler of the message may have deleted the node.
    if (IsAlive(node_, serial_)) DropDependents(node_);
}

void NodeRestore::PutBack() {
    if (!out_ || !IsAlive(node_, serial_)) return;
    NodeImpl* parent = parent_ && IsAlive(parent_, parentSerial_) ? parent_ : Root();
    parent->InsertChild(node_, index_);
    out_ = false;
    for (auto& [c, serial] : children_)
        if (IsAlive(c, serial)) node_->AttachChild(c, 1);
    for (const HeldBy& h : heldBy_) {
        // Skips a maker that died, a slot that no longer exists and a slot filled meanwhile, so a
        // newer reference is not overwritten.
        if (!IsAlive(h.maker, h.serial) || h.ref >= h.maker->NumRefs() || h.maker->GetReference(h.ref)) continue;
        h.maker->ReplaceReference(h.ref, node_);
        if (auto* t = dynamic_cast<ReferenceTarget*>(h.maker)) t->NotifyDependents(FOREVER, PART_ALL, REFMSG_CHANGE);
    }
    BroadcastNotification(NOTIFY_SCENE_ADDED_NODE, node_);
}
}  // namespace host
