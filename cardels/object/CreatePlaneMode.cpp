/*
 * Runs the mode in which clicks add cardels to the edited object. The mouse procedure receives the
 * viewport events, turns a click into a point in the object's space and appends a cardel inside an
 * undo step. Entering and leaving the mode update the button and ask for a redraw.
 */
#include "CreatePlaneMode.h"
#include "CardelsUndoStep.h"
#include "ObjectNodes.h"
#include "TCardels.h"
#include "TCardelsDlgProcs.h"
#include "TCardelsResources.h"
#include "cardels/object/core/ModuleRandom.h"
#include "cardels/object/core/SubCardelEdits.h"
#include "shared/host/INode.h"
#include "shared/host/Interface.h"
#include "shared/host/ViewExp.h"

void ChangeFGObject::callback(TimeValue t, IScene*) {
    obj_->NotifyDependents(Interval(t, t), PART_PUT_IN_FG, REFMSG_FLAGDEPENDENTS);
}

void CreatePlaneMode::EnterMode() {
    CheckCreateButton(obj_, true);
    obj_->NotifyDependents(FOREVER, PART_DISPLAY, REFMSG_CHANGE);
}

void CreatePlaneMode::ExitMode() {
    CheckCreateButton(obj_, false);
    obj_->NotifyDependents(FOREVER, PART_DISPLAY, REFMSG_CHANGE);
}

int CreatePlaneMouseProc::proc(HWND hwnd, int msg, int, int, IPoint2 m) {
    ViewExp* vpt = ip_->GetViewport(hwnd);
    // Without a viewport there is nothing to release; past this point every case must reach
    // ReleaseViewport below.
    if (!vpt) return TRUE;
    ip_->SetActiveViewport(hwnd);
    switch (msg) {
    case MOUSE_POINT: AddCardel(vpt, m); break;
    case MOUSE_MOVE:
    case MOUSE_FREEMOVE:
        SetCursor(ip_->GetSysCursor(SYSCUR_SELECT));
        vpt->SnapPreview(m, m, nullptr, SNAP_IN_3D);
        break;
    case MOUSE_ABORT:
    case MOUSE_PROPCLICK:
        SetCursor(ip_->GetSysCursor(SYSCUR_DEFARROW));
        // Choosing the standard move mode replaces this one as the current mode.
        ip_->SetStdCommandMode(CID_OBJMOVE);
        break;
    default: break;
    }
    ip_->ReleaseViewport(vpt);
    return TRUE;
}

void CreatePlaneMouseProc::AddCardel(ViewExp* vpt, IPoint2 m) {
    const TimeValue t = ip_->GetTime();
    Matrix3 plane;
    vpt->GetConstructionTM(plane);
    Point3 p = vpt->SnapPoint(m, m, nullptr, SNAP_IN_3D) * plane;
    // Into the object's space through its first node: a turned or scaled
    // node gets the cardel where the user clicked.
    const INodeTab nodes = NodesOfObject(obj_);
    // The point is in world space here: with the node moved to (10, 0, 0), a click at (15, 0, 0)
    // is stored as (5, 0, 0). Without a node, world coordinates are kept.
    if (!nodes.empty()) p = p * Inverse(nodes.front()->GetObjectTM(t));

    CardelsUndoStep step(obj_, t, IDS_UNDO_CREATE_PLANE);
    CardelStore& store = obj_->Store();
    const CardelDefaults& d = obj_->Defaults();
    TCardel c = makeCardel(p, d.width, d.height, d.matID, moduleRandom());
    // Clearing comes before the append, so the new cardel ends up as the only selected one.
    clearSelection(store);
    c.selected = 1;
    store.append(c);
}
