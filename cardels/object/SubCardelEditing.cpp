// The Cardels object's one sub-object level, "SubCardels": cardels picked,
// moved, turned, resized, cloned and deleted with the host's transform
// tools, each step undoable through a PlaneRestore (CardelsUndoStep for
// a command of its own).
#include "CardelsDelEvent.h"
#include "CardelsUndoStep.h"
#include "PlaneRestore.h"
#include "TCardels.h"
#include "TCardelsDlgProcs.h"
#include "TCardelsEditModes.h"
#include "TCardelsResources.h"
#include "cardels/CardelsModule.h"
#include "cardels/object/core/SubCardelEdits.h"
#include "shared/host/INode.h"
#include "shared/host/Interface.h"
#include "shared/host/MeshDisplay.h"
#include "shared/host/SubObjType.h"
#include "shared/host/ViewExp.h"
#include <vector>

namespace {
// Level 0 is the object as a whole; this is its only sub-object level.
constexpr int kCardelLevel = 1;

Interface* Ip() {
    IObjParam* ip = TCardels::EditInterface();
    return ip ? ip : GetCOREInterface();
}

// Hits of a mesh's faces or vertices as hits of the cardels they belong to.
void LogCardels(ViewExp* vpt, INode* node, ModContext* mc, const SubObjHitList& hits, int perCardel) {
    if (perCardel <= 0) return;
    // Each cardel owns a consecutive run of indices: with 4 faces a cardel, hits on faces 8 to 11
    // are all logged as cardel 2.
    for (const MeshSubHitRec& h : hits) vpt->LogHit(node, mc, h.dist, ULONG(h.index / perCardel));
}
}  // namespace

void TCardels::ActivateSubobjSel(int level, XFormModes& modes) {
    Interface* ip = Ip();
    // The old level is compared with the new one, so the Delete handler is registered only on
    // entering the cardel level and removed on leaving it; a repeated call with the same level
    // does neither. level_ must therefore change after both tests.
    if (level_ == 0 && level == kCardelLevel) ip->RegisterDeleteUser(delEvent_.get());
    if (level_ == kCardelLevel && level == 0) ip->UnRegisterDeleteUser(delEvent_.get());
    level_ = level;
    // This also ends the creation mode.
    ip->SetStdCommandMode(CID_OBJMOVE);
    if (modes_) modes = modes_->Transforms();
    UpdateGeneralRollout(this, level_, false);
    NotifyDependents(FOREVER, PART_SELECT | PART_SUBSEL_TYPE | PART_DISPLAY, REFMSG_CHANGE);
}

int TCardels::HitTest(TimeValue t, INode* inode, int type, int crossing, int flags, IPoint2* p, ViewExp* vpt,
                      ModContext* mc) {
    if (!inode || !vpt) return FALSE;
    // The mesh is brought up to t first, because both the test and the counts below read it.
    UpdateMesh(t);
    GraphicsWindow* gw = vpt->getGW();
    gw->setTransform(inode->GetObjectTM(t));
    HitRegion hr;
    MakeHitRegion(hr, type, crossing, 4, p);
    gw->setHitRegion(&hr);
    gw->clearHitCode();
    if (level_ != kCardelLevel)
        return MeshSelect(mesh_, gw, inode->Mtls(), &hr, flags & HIT_ABORTONHIT, inode->NumMtls());

    const int n = layout_.numCardels;
    if (n <= 0) return FALSE;
    // All cardels are taken to have equal shares of the mesh: 12 faces for 3 cardels give 4 each.
    // The check above keeps the divisor from being zero.
    const int facesPer = mesh_.getNumFaces() / n, vertsPer = mesh_.getNumVerts() / n;
    DWORD which = 0;
    if (flags & HIT_SELONLY) which |= SUBHIT_SELONLY;
    if (flags & HIT_UNSELONLY) which |= SUBHIT_UNSELONLY;
    if (flags & HIT_ABORTONHIT) which |= SUBHIT_ABORTONHIT;
    const DWORD limits = gw->getRndLimits();
    bool any = false;
    SubObjHitList hits;
    // Faces first, then vertices: a click near a cardel's foot point finds
    // its shadow quad's vertices there.
    gw->setRndLimits((limits & ~(GW_ILLUM | GW_BACKCULL)) | GW_PICK);
    if (MeshSubObjectHitTest(mesh_, gw, inode->Mtls(), &hr, which | SUBHIT_FACES, hits, inode->NumMtls())) {
        LogCardels(vpt, inode, mc, hits, facesPer);
        any = true;
    }
    // Emptied so that the vertex pass does not log the face hits again with the wrong divisor.
    hits.clear();
    // Starts from the saved limits, not the face pass's, so back-face culling is again as the
    // caller had it.
    gw->setRndLimits((limits & ~GW_ILLUM) | GW_PICK);
    if (MeshSubObjectHitTest(mesh_, gw, inode->Mtls(), &hr, which | SUBHIT_VERTS, hits, inode->NumMtls())) {
        LogCardels(vpt, inode, mc, hits, vertsPer);
        any = true;
    }
    // The window is shared with the host, so its render limits are put back.
    gw->setRndLimits(limits);
    return any;
}

void TCardels::SelectionChanged() {
    ShowSelectionValues();
    // Selecting moves nothing, so the face flags are updated in place without rebuilding the mesh.
    markSelectedFaces(store_, layout_.facesPerCardel, mesh_.faceSel);
    NotifyDependents(FOREVER, PART_SELECT, REFMSG_CHANGE);
}

void TCardels::SelectSubComponent(HitRecord* hitRec, BOOL selected, BOOL all, BOOL invert) {
    if (level_ == kCardelLevel) {
        // The record has to precede the change, as it copies the store as it stands; it is kept
        // only while a hold is open.
        PlaneRestore::Record(this, Ip()->GetTime());
        std::vector<int> hit;
        // hitInfo is the cardel index logged by LogCardels. Without `all`, only the first record
        // of the list is used.
        for (HitRecord* h = hitRec; h; h = all ? h->Next() : nullptr) hit.push_back(int(h->hitInfo));
        selectCardels(store_, hit.data(), hit.size(), selected != 0, invert != 0);
        SelectionChanged();
        return;
    }
    NotifyDependents(FOREVER, PART_SELECT, REFMSG_CHANGE);
}

void TCardels::ClearSelection(int) {
    // Outside the cardel level the cardels' selection flags stay as they are and only the
    // dependents are notified.
    if (level_ != kCardelLevel) {
        NotifyDependents(FOREVER, PART_SELECT, REFMSG_CHANGE);
        return;
    }
    PlaneRestore::Record(this, Ip()->GetTime());
    clearSelection(store_);
    SelectionChanged();
}

void TCardels::SelectAll(int) {
    if (level_ != kCardelLevel) {
        NotifyDependents(FOREVER, PART_SELECT, REFMSG_CHANGE);
        return;
    }
    PlaneRestore::Record(this, Ip()->GetTime());
    selectAll(store_);
    SelectionChanged();
}

void TCardels::InvertSelection(int) {
    if (level_ != kCardelLevel) {
        NotifyDependents(FOREVER, PART_SELECT, REFMSG_CHANGE);
        return;
    }
    PlaneRestore::Record(this, Ip()->GetTime());
    invertSelection(store_);
    SelectionChanged();
}

// The cardel a hit record names: its hit information.
int TCardels::SubObjectIndex(HitRecord* hitRec) { return hitRec ? int(hitRec->hitInfo) : 0; }

ISubObjType* TCardels::GetSubObjType(int i) {
    // Static because the caller receives its address; it is built on the first call and shared by
    // every object.
    static GenSubObjType cardels(GetString(IDS_SUBCARDELS), GetString(IDS_SUBOBJECT_ICONS), 14);
    return i == 0 ? &cardels : nullptr;
}

void TCardels::GetSubObjectCenters(SubObjAxisCallback* cb, TimeValue t, INode* node, ModContext*) {
    if (!cb || !node) return;
    const Matrix3 tm = node->GetObjectTM(t);
    if (level_ != kCardelLevel) {
        cb->Center(tm.GetTrans(), 0);
        return;
    }
    // The store index goes along with each center, matching the index SubObjectIndex returns for a
    // hit.
    for (int i = 0; i < store_.count(); ++i)
        if (const TCardel* c = store_.get(i); c->selected) cb->Center(c->pos * tm, i);
}

void TCardels::GetSubObjectTMs(SubObjAxisCallback* cb, TimeValue t, INode* node, ModContext*) {
    if (!cb || !node) return;
    const Matrix3 tm = node->GetObjectTM(t);
    if (level_ != kCardelLevel) {
        cb->TM(tm, 0);
        return;
    }
    // A cardel's axes are the node's, moved to the cardel's position; the cardel's own turn is not
    // included.
    for (int i = 0; i < store_.count(); ++i)
        if (const TCardel* c = store_.get(i); c->selected) cb->TM(TransMatrix(c->pos) * tm, i);
}

// Move, Rotate and Scale can run many times during one drag. The first call records the store and
// sets A_HELD, and later calls skip recording until PlaneRestore::EndHold clears the flag, so one
// undo returns to the state before the drag.
void TCardels::HoldOnce(TimeValue t) {
    if (theHold.Holding() && !TestAFlag(A_HELD)) {
        PlaneRestore::Record(this, t);
        SetAFlag(A_HELD);
    }
}

void TCardels::Move(TimeValue t, Matrix3& partm, Matrix3& tmAxis, Point3& val, BOOL) {
    if (level_ != kCardelLevel) return;
    HoldOnce(t);
    // The offset goes from the axis system to world space and then into the space of partm. Only
    // directions are transformed, so translations play no part: with axes turned 90 degrees about
    // z and partm the identity, (5, 0, 0) becomes (0, 5, 0).
    moveSelected(store_, VectorTransform(tmAxis * Inverse(partm), val));
    BuildMesh(t);
    NotifyDependents(FOREVER, PART_GEOM, REFMSG_CHANGE);
}

void TCardels::Rotate(TimeValue t, Matrix3&, Matrix3&, Quat& val, BOOL) {
    if (level_ != kCardelLevel) return;
    HoldOnce(t);
    float angles[3];
    QuatToEuler(val, angles);
    // Of the three Euler angles only the one about z is applied; turns about x and y are dropped.
    turnSelected(store_, angles[2]);
    BuildMesh(t);
    NotifyDependents(FOREVER, PART_GEOM, REFMSG_CHANGE);
}

void TCardels::Scale(TimeValue t, Matrix3&, Matrix3&, Point3& val, BOOL) {
    if (level_ != kCardelLevel) return;
    HoldOnce(t);
    // Only the x and z factors are passed on, y is ignored. The spinners are refreshed as well,
    // since sizes change here, unlike in Move and Rotate.
    resizeSelected(store_, val.x, val.z);
    ShowSelectionValues();
    BuildMesh(t);
    NotifyDependents(FOREVER, PART_GEOM, REFMSG_CHANGE);
}

void TCardels::CloneSelSubComponents(TimeValue t) {
    if (level_ != kCardelLevel) return;
    theHold.Begin();
    // HoldOnce needs the hold opened just above, and must run before the cloning so that undo
    // brings back the store without the copies.
    HoldOnce(t);
    cloneSelected(store_);
    theHold.Accept(GetString(IDS_UNDO_CLONE));
    Refresh();
}

void TCardels::DeleteSelectedCardels() {
    // The step's destructor runs after the deletion, so the spinners and the rebuilt mesh show the
    // cardels that remain.
    CardelsUndoStep step(this, Ip()->GetTime(), IDS_UNDO_DELETE);
    deleteSelected(store_);
}
