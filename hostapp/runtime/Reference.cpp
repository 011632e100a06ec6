/*
 * Keeps the graph of makers and the targets they reference: links and unlinks both ends, refuses
 * loops, passes change messages from a target up to its dependents, deletes targets and clones
 * hierarchies. Slots normally change through ReplaceReference, which keeps the maker's own slot
 * (SetReference) and the host's two lists in step. Messages run code that may delete objects, so
 * pointers are checked with their serial numbers afterwards. A deleting flag keeps DeleteMe and
 * MaybeAutoDelete from both deleting one target.
 */
#include "RefLinks.h"
#include "Registry.h"
#include "shared/host/Assert.h"
#include "shared/host/Hold.h"
#include "shared/host/ILoad.h"
#include "shared/host/INode.h"
#include <algorithm>
#include <unordered_map>
#include <unordered_set>

// Both ends of every reference are recorded, so that a target knows whom to
// tell of changes and a maker knows what to release, even when a plug-in
// destroys an object without dropping its references first.
struct RefBookkeeping {
    // One entry per reference, not per maker: a maker that holds t in two slots stands twice in
    // dependents_, and t twice in held_. Unlink takes off one such pair.
    static void Link(ReferenceMaker* m, ReferenceTarget* t) {
        m->held_.push_back(t);
        t->dependents_.push_back(m);
        t->everReferenced_ = true;
    }
    static bool Unlink(ReferenceMaker* m, ReferenceTarget* t) {
        auto h = std::find(m->held_.begin(), m->held_.end(), t);
        if (h == m->held_.end()) return false;
        m->held_.erase(h);
        auto d = std::find(t->dependents_.begin(), t->dependents_.end(), m);
        if (d != t->dependents_.end()) t->dependents_.erase(d);
        return true;
    }
    // Clears every slot that still points at t, without messages.
    static void DropDependents(ReferenceTarget* t) {
        while (!t->dependents_.empty()) {
            ReferenceMaker* dep = t->dependents_.back();
            for (int i = 0, n = dep->NumRefs(); i < n; ++i)
                if (dep->GetReference(i) == t) dep->SetReference(i, nullptr);
            while (Unlink(dep, t)) {}
            // Removes an entry whose other end in held_ is already gone; without this the outer
            // loop might never finish.
            auto d = std::find(t->dependents_.begin(), t->dependents_.end(), dep);
            if (d != t->dependents_.end()) t->dependents_.erase(d);
        }
    }
    static bool Deleting(ReferenceTarget* t) { return t->TestAFlag(kDeleting); }
    static void SetDeleting(ReferenceTarget* t) { t->SetAFlag(kDeleting); }
    static constexpr DWORD kDeleting = 0x80000000;
};

namespace {
// A target that was part of the scene graph is going away: undo records may
// point at it, so the history is forgotten rather than left dangling.
void ForgetHistoryFor(ReferenceTarget* t) {
    if (t->EverReferenced() && !theHold.Restoring()) theHold.Clear();
}
}  // namespace

// The derived class is already destroyed here, so its slots can't be asked; held_ says what is
// still referenced. Each target is unlinked before MaybeAutoDelete, which deletes only what has no
// dependents left.
ReferenceMaker::~ReferenceMaker() {
    // Release what the plug-in did not: targets nobody else holds go too.
    while (!held_.empty()) {
        ReferenceTarget* t = held_.back();
        RefBookkeeping::Unlink(this, t);
        if (t != this && !RefBookkeeping::Deleting(t)) t->MaybeAutoDelete();
    }
}

int ReferenceMaker::Save(ISave*) { return IO_OK; }
int ReferenceMaker::Load(ILoad*) { return IO_OK; }

// Walks depth-first down the held targets, beginning with the target itself, so a maker that would
// reference itself is caught too. A target shared by several makers is followed only once, thanks
// to seen.
bool ReferenceMaker::WouldLoop(ReferenceTarget* target) {
    // A loop closes when `this` can already be reached from the target.
    std::vector<ReferenceMaker*> stack{target};
    std::unordered_set<ReferenceMaker*> seen;
    while (!stack.empty()) {
        ReferenceMaker* m = stack.back();
        stack.pop_back();
        if (m == this) return true;
        if (!seen.insert(m).second) continue;
        for (ReferenceTarget* t : m->held_) stack.push_back(t);
    }
    return false;
}

RefResult ReferenceMaker::ReplaceReference(int which, RefTargetHandle newTarget, BOOL delOld) {
    if (which < 0 || which >= NumRefs()) {
        DbgAssert(which >= 0 && which < NumRefs());
        return REF_FAIL;
    }
    ReferenceTarget* old = GetReference(which);
    if (old == newTarget) return REF_SUCCEED;
    if (newTarget && WouldLoop(newTarget)) return REF_FAIL;
    // The new target is linked before the old one is released: if the old one was its only holder
    // and is deleted now, this link keeps the new target alive. The slot too is changed before the
    // release, so it is not left pointing at a deleted object.
    if (newTarget) RefBookkeeping::Link(this, newTarget);
    SetReference(which, newTarget);
    if (old && RefBookkeeping::Unlink(this, old) && delOld && !RefBookkeeping::Deleting(old)) old->MaybeAutoDelete();
    return REF_SUCCEED;
}

RefResult ReferenceMaker::DeleteReference(int which) { return ReplaceReference(which, nullptr); }

RefResult ReferenceMaker::DeleteAllRefs() {
    for (int i = 0, n = NumRefs(); i < n; ++i)
        if (GetReference(i)) ReplaceReference(i, nullptr);
    return REF_SUCCEED;
}

ReferenceTarget::~ReferenceTarget() {
    ForgetHistoryFor(this);
    // Someone destroyed a target that is still referenced: clear the slots.
    RefBookkeeping::DropDependents(this);
}

RefResult ReferenceTarget::NotifyDependents(Interval changeInt, PartID partID, RefMessage message,
                                            SClass_ID sclass, BOOL propagate, RefTargetHandle hTarg) {
    // A target reached again while it is still sending drops the second message, which ends a
    // round trip caused by a dependent that changes it in reply.
    if (notifying_) return REF_SUCCEED;
    const uint64_t self = HostSerial();
    notifying_ = true;
    std::vector<std::pair<ReferenceMaker*, uint64_t>> deps;
    // A copy without duplicates: dependents_ may change during the calls, and a maker with several
    // references to this target hears the message once.
    for (ReferenceMaker* d : dependents_) {
        if (std::none_of(deps.begin(), deps.end(), [d](auto& p) { return p.first == d; }))
            deps.emplace_back(d, d->HostSerial());
    }
    for (auto& [dep, serial] : deps) {
        if (!host::IsAlive(this, self)) return REF_SUCCEED;
        if (!host::IsAlive(dep, serial)) continue;
        if (std::find(dependents_.begin(), dependents_.end(), dep) == dependents_.end()) continue;
        if (sclass != NOTIFY_ALL && dep->SuperClassID() != sclass) continue;
        // Each dependent gets a fresh copy, as NotifyRefChanged takes it by reference; what it
        // leaves there is what its own dependents are told.
        PartID part = partID;
        RefResult r = dep->NotifyRefChanged(changeInt, hTarg ? hTarg : this, part, message);
        if (r == REF_STOP) break;
        if (propagate && r == REF_SUCCEED && message != REFMSG_TARGET_DELETED && host::IsAlive(dep, serial)) {
            if (auto* rt = dynamic_cast<ReferenceTarget*>(dep))
                rt->NotifyDependents(changeInt, part, message, NOTIFY_ALL, propagate, nullptr);
        }
    }
    if (host::IsAlive(this, self)) notifying_ = false;
    return REF_SUCCEED;
}

ReferenceTarget* ReferenceTarget::Clone(RemapDir&) {
    DbgAssert(!"Clone not implemented by this class");
    return nullptr;
}

void ReferenceTarget::BaseClone(ReferenceTarget* from, ReferenceTarget* to, RemapDir& remap) {
    if (from && to) remap.AddEntry(from, to);
}

void ReferenceTarget::DeleteMe() {
    if (RefBookkeeping::Deleting(this)) return;
    // Set before the message goes out, so that a dependent dropping its reference in reply does
    // not start a second deletion through MaybeAutoDelete.
    RefBookkeeping::SetDeleting(this);
    const uint64_t self = HostSerial();
    NotifyDependents(FOREVER, PART_ALL, REFMSG_TARGET_DELETED, NOTIFY_ALL, FALSE);
    if (!host::IsAlive(this, self)) return;
    // Dependents that kept their reference lose it now.
    RefBookkeeping::DropDependents(this);
    DeleteAllRefs();
    DeleteThis();
}

void ReferenceTarget::MaybeAutoDelete() {
    if (RefBookkeeping::Deleting(this) || !dependents_.empty() || !AutoDeleteAllowed()) return;
    RefBookkeeping::SetDeleting(this);
    DeleteAllRefs();
    DeleteThis();
}

bool ReferenceTarget::DoEnumDependents(DependentEnumProc* proc) {
    std::vector<ReferenceMaker*> deps = dependents_;
    deps.erase(std::unique(deps.begin(), deps.end()), deps.end());
    for (ReferenceMaker* d : deps)
        if (proc->proc(d)) return true;
    return false;
}

namespace {
class RemapDirImpl : public RemapDir {
public:
    ReferenceTarget* FindMapping(ReferenceTarget* t) override {
        auto it = map_.find(t);
        return it == map_.end() ? nullptr : it->second;
    }
    void AddEntry(ReferenceTarget* o, ReferenceTarget* c) override { map_[o] = c; }
    ReferenceTarget* CloneRef(ReferenceTarget* t) override {
        if (!t) return nullptr;
        // Something referenced from two places in the hierarchy is cloned once, and both places in
        // the copy get that one clone.
        if (ReferenceTarget* c = FindMapping(t)) return c;
        // Nodes stay shared: a clone points at the same scene nodes.
        if (t->SuperClassID() == BASENODE_CLASS_ID) return t;
        ReferenceTarget* c = t->Clone(*this);
        if (c) AddEntry(t, c);
        return c;
    }

private:
    std::unordered_map<ReferenceTarget*, ReferenceTarget*> map_;
};
}  // namespace

namespace host {
void DropDependents(ReferenceTarget* t) {
    if (t) RefBookkeeping::DropDependents(t);
}
}  // namespace host

// The map lasts for one call, so a second call makes separate copies. A scene node given as the
// target comes back as itself.
ReferenceTarget* CloneRefHierarchy(ReferenceTarget* target) {
    RemapDirImpl remap;
    return remap.CloneRef(target);
}
