/*
 * Copies one parameter entry before a change, puts it back on undo, and takes a second copy at the
 * first undo so that redo can bring the change back. References held by the block or its owner go
 * through ReplaceReference; other values are written into the entry directly.
 */
#include "ParamRestore.h"
#include "hostapp/runtime/Registry.h"
#include <utility>

namespace host {
ParamRestore::ParamRestore(ParamBlock2Impl* pb, int index, int tab)
    : pb_(pb), serial_(pb->HostSerial()), index_(index), tab_(tab) {
    undo_ = Current(*pb->EntryAt(index, tab));
}

ParamEntry ParamRestore::Current(const ParamEntry& e) const {
    ParamEntry now = e;
    const ParamDef& d = pb_->DefAt(index_);
    if ((d.flags & P_OWNERS_REF) && pb_->GetOwner()) now.value.r = pb_->GetOwner()->GetReference(d.refno);
    return now;
}

void ParamRestore::Restore(int isUndo) {
    if (!IsAlive(pb_, serial_)) return;
    ParamEntry* e = pb_->EntryAt(index_, tab_);
    if (!e) return;
    const ParamDef& d = pb_->DefAt(index_);
    if (isUndo && !haveRedo_) {
        redo_ = Current(*e);
        haveRedo_ = true;
    }
    ReferenceTarget* target = undo_.value.r;
    if (is_ref_type(d.type)) {
        if (d.flags & P_OWNERS_REF) {
            if (ReferenceMaker* o = pb_->GetOwner()) o->ReplaceReference(d.refno, target);
        } else if (d.flags & P_NO_REF) {
            e->value.r = target;
        } else {
            pb_->ReplaceReference(pb_->RefIndex(index_, tab_), target);
        }
    } else {
        *e = undo_;
    }
    pb_->Changed(d.ID, tab_);
}

void ParamRestore::Redo() {
    if (!haveRedo_) return;
    // Restore writes undo_, so the later state stands in its place for this call, and the second
    // swap puts both back for the next undo.
    std::swap(undo_, redo_);
    haveRedo_ = false;
    Restore(FALSE);
    std::swap(undo_, redo_);
    haveRedo_ = true;
}
}  // namespace host
