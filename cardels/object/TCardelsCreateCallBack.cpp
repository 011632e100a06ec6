/*
 * Runs the mouse side of creating a Cardels object. SetObj binds the object first, since proc
 * aborts without one; proc then fills its store from its defaults and returns the node's position
 * through mat.
 */
#include "TCardelsCreateCallBack.h"
#include "TCardels.h"
#include "TCardelsDlgProcs.h"
#include "cardels/object/core/ModuleRandom.h"
#include "shared/host/ViewExp.h"

TCardelsCreateCallBack& TheCreateCallBack() {
    static TCardelsCreateCallBack cb;
    return cb;
}

int TCardelsCreateCallBack::proc(ViewExp* vpt, int msg, int point, int, IPoint2 m, Matrix3& mat) {
    if (!obj_ || !vpt) return CREATE_ABORT;
    switch (msg) {
    case MOUSE_FREEMOVE: vpt->SnapPreview(m, m, nullptr, SNAP_IN_3D); return CREATE_CONTINUE;
    case MOUSE_POINT:
    case MOUSE_MOVE: {
        // A move at point 0 builds the cardel just as a press does.
        if (point != 0) return CREATE_CONTINUE;
        UpdateGeneralRollout(obj_, 0, true);
        // The object's snapping is off while it has no cardel of its own yet.
        obj_->SetCreating(true);
        CardelStore& store = obj_->Store();
        // Clearing first means a repeated message at point 0 replaces the cardel instead of adding
        // another.
        store.clear();
        const CardelDefaults& d = obj_->Defaults();
        TCardel c = makeCardel(Point3(0, 0, 0), d.width, d.height, d.matID, moduleRandom());
        c.selected = 1;
        store.append(c);
        obj_->InvalidateMesh();
        obj_->ShowSelectionValues();
        mat.SetTrans(vpt->SnapPoint(m, m, nullptr, SNAP_IN_3D));
        obj_->SetCreating(false);
        return CREATE_STOP;
    }
    case MOUSE_ABORT: return CREATE_ABORT;
    default: return CREATE_CONTINUE;
    }
}
