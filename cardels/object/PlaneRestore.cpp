/*
 * Swaps whole copies of the cardel store for undo and redo, then refreshes the spinners, the mesh
 * and the dependents after each swap.
 */
#include "PlaneRestore.h"
#include "TCardels.h"
#include "shared/host/Interface.h"

PlaneRestore::PlaneRestore(TCardels* obj, TimeValue t) : obj_(obj), t_(t), undo_(obj->Store().all()) {}

void PlaneRestore::Record(TCardels* obj, TimeValue t) {
    if (theHold.Holding()) theHold.Put(new PlaneRestore(obj, t));
}

void PlaneRestore::Restore(int isUndo) {
    if (isUndo) {
        // The redo copy must be taken before the store is overwritten; a cancelled hold passes 0
        // and needs none.
        redo_ = obj_->Store().all();
        redoTime_ = GetCOREInterface()->GetTime();
    }
    obj_->Store().replaceAll(undo_);
    Show(t_);
}

void PlaneRestore::Redo() {
    obj_->Store().replaceAll(redo_);
    Show(redoTime_);
}

// Clears the flag that HoldOnce sets.
void PlaneRestore::EndHold() { obj_->ClearAFlag(A_HELD); }

void PlaneRestore::Show(TimeValue t) {
    obj_->ShowSelectionValues();
    obj_->BuildMesh(t);  // the build derives the face selection from the flags
    obj_->NotifyDependents(FOREVER, PART_GEOM, REFMSG_CHANGE);
}
