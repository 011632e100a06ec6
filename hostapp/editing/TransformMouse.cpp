/*
 * Carries out move, rotate, scale and select drags on sub-objects or whole nodes. Start decides at
 * the press whether the drag transforms a selection, spans a box or is only a click, and target_,
 * fixed there, chooses between sub-objects and nodes. Apply works in steps from the last point,
 * and Finish applies the rest or selects what the box picks. A transforming drag keeps a hold open
 * from Start until Finish accepts it or an abort cancels it, and drag_ records that.
 */
#include "TransformMouse.h"
#include "Selection.h"
#include "SubObjectLevels.h"
#include "shared/host/BaseObject.h"
#include "shared/host/Hold.h"
#include "shared/host/INode.h"
#include "shared/host/Interface.h"
#include "shared/host/SubObjType.h"
#include "shared/host/ViewExp.h"
#include <algorithm>
#include <cmath>

namespace host {
namespace {
// One degree for each pixel, so 90 pixels make a quarter turn.
constexpr float kRadiansPerPixel = 3.14159265f / 180.0f;
constexpr float kScalePerPixel = 0.01f;

TimeValue Now() { return GetCOREInterface()->GetTime(); }

const char* UndoName(Transform k, bool cloned) {
    if (cloned) return "Clone";
    switch (k) {
    case Transform::Move: return "Move";
    case Transform::Rotate: return "Rotate";
    case Transform::Select: return "Select";
    default: return "Scale";
    }
}

// The middle of the selected sub-objects' centres (the transform centre).
class Centres : public SubObjAxisCallback {
public:
    void Center(Point3 c, int) override {
        sum_ += c;
        ++n_;
    }
    void TM(Matrix3, int) override {}
    // The mean of the centres, not the middle of their extent: centres at x = 0, 0 and 9 give 3.
    Point3 Middle() const { return n_ ? sum_ / float(n_) : sum_; }

private:
    Point3 sum_;
    int n_ = 0;
};

// A scale by k in the way of the transform, in world axes: the
// construction plane's two axes (non-uniform), all three (uniform), or its
// upward axis by k and the others by the inverse square root (squash).
Point3 ScaleValue(Transform kind, float k, const Matrix3& plane) {
    Point3 v(1, 1, 1);
    for (int a = 0; a < 3; ++a) {
        // A world axis counts as the normal when its component there is over 0.5; with a normal of
        // (0, 0, 1), NUScale leaves z alone.
        const bool alongNormal = std::fabs(plane.GetRow(2)[a]) > 0.5f;
        const bool upward = std::fabs(plane.GetRow(1)[a]) > 0.5f;
        switch (kind) {
        case Transform::UScale: v[a] = k; break;
        case Transform::NUScale: v[a] = alongNormal ? 1.0f : k; break;
        // For k = 4 the factors are 4, 0.5 and 0.5, whose product is 1, so the volume is kept. k
        // must be above zero, which the floor in Apply ensures.
        case Transform::Squash: v[a] = upward ? k : 1.0f / std::sqrt(k); break;
        default: break;
        }
    }
    return v;
}
}  // namespace

int CursorOf(Transform kind) {
    switch (kind) {
    case Transform::Move: return SYSCUR_MOVE;
    case Transform::Rotate: return SYSCUR_ROTATE;
    case Transform::UScale: return SYSCUR_USCALE;
    case Transform::NUScale: return SYSCUR_NUSCALE;
    case Transform::Squash: return SYSCUR_SQUASH;
    default: return SYSCUR_SELECT;
    }
}

BaseObject* TransformMouse::Target() const {
    if (SubObjectLevel() <= 0) return nullptr;
    BaseObject* level = LevelObject();
    // The host's own modes work on whatever object is open at a level.
    return !obj_ || obj_ == level ? level : nullptr;
}

int TransformMouse::proc(HWND hwnd, int msg, int point, int flags, IPoint2 m) {
    Interface* ip = GetCOREInterface();
    ViewExp* vpt = ip->GetViewport(hwnd);
    if (!vpt) return FALSE;
    int answer = TRUE;
    switch (msg) {
    case MOUSE_POINT:
        if (point == 0) {
            ip->SetActiveViewport(hwnd);
            Start(vpt, m, flags);
        } else {
            Finish(vpt, m, flags);
            answer = FALSE;
        }
        break;
    case MOUSE_MOVE:
        if (drag_ == Drag::Selection) Apply(vpt, m);
        break;
    case MOUSE_ABORT:
        // Only a selection drag has a hold open, so a box drag has nothing to cancel.
        if (drag_ == Drag::Selection) theHold.Cancel();
        drag_ = Drag::None;
        answer = FALSE;
        break;
    case MOUSE_FREEMOVE: SetCursor(ip->GetSysCursor(CursorOf(kind_))); break;
    default: break;
    }
    ip->ReleaseViewport(vpt);
    return answer;
}

void TransformMouse::Start(ViewExp* vpt, IPoint2 m, int flags) {
    target_ = Target();
    start_ = last_ = m;
    scale_ = 1;
    cloned_ = false;
    drag_ = Drag::None;
    // With Ctrl or Alt a click only changes the selection.
    const bool picking = flags & (MOUSE_CTRL | MOUSE_ALT);
    const bool transforms = kind_ != Transform::Select && !picking;
    bool onSelection = false;
    if (target_) {
        // A press on a selected part keeps the whole selection, so several parts can be dragged
        // together.
        onSelection = transforms && HitSubObjects(target_, vpt, HITTYPE_POINT, &m, HIT_SELONLY);
        if (!onSelection) {
            // Tested again without HIT_SELONLY; SelectUnder reads the hit list this call leaves in
            // the view.
            if (!HitSubObjects(target_, vpt, HITTYPE_POINT, &m, 0)) {
                drag_ = Drag::Box;
                return;
            }
            SelectUnder(vpt, m, flags);
        }
    } else {
        INode* n = HitNode(vpt, m);
        if (!n) {
            drag_ = Drag::Box;
            return;
        }
        onSelection = transforms && n->Selected();
        if (!onSelection) {
            if (!picking) ClearNodeSelection();
            SelectNode(n, !(flags & MOUSE_ALT));
        }
    }
    if (!transforms) return;
    drag_ = Drag::Selection;
    // SelectUnder has already accepted its own hold, so the selection made by this press is a
    // separate undo step from the drag. A clone falls inside the drag's hold.
    theHold.Begin();
    if (target_ && (flags & MOUSE_SHIFT)) {
        target_->CloneSelSubComponents(Now());
        cloned_ = true;
    }
}

void TransformMouse::SelectUnder(ViewExp* vpt, IPoint2, int flags) {
    theHold.Begin();
    if (!(flags & (MOUSE_CTRL | MOUSE_ALT))) target_->ClearSelection(SubObjectLevel());
    target_->SelectSubComponent(vpt->GetSubObjHitList().ClosestHit(), !(flags & MOUSE_ALT), FALSE);
    theHold.Accept(UndoName(Transform::Select, false));
}

void TransformMouse::SelectInBox(ViewExp* vpt, IPoint2 a, IPoint2 b, int flags) {
    const bool add = flags & MOUSE_CTRL, remove = flags & MOUSE_ALT;
    if (!target_) {
        if (!add && !remove) ClearNodeSelection();
        for (INode* n : HitNodes(vpt, a, b)) SelectNode(n, !remove);
        return;
    }
    IPoint2 box[2] = {a, b};
    const bool any = HitSubObjects(target_, vpt, HITTYPE_BOX, box, 0);
    theHold.Begin();
    // A box without Ctrl or Alt clears the selection even when it catches nothing.
    if (!add && !remove) target_->ClearSelection(SubObjectLevel());
    if (any) target_->SelectSubComponent(vpt->GetSubObjHitList().First(), !remove, TRUE);
    theHold.Accept(UndoName(Transform::Select, false));
}

void TransformMouse::Finish(ViewExp* vpt, IPoint2 m, int flags) {
    if (drag_ == Drag::Selection) {
        // The release can lie beyond the last move, so the remaining step is applied before the
        // hold is accepted.
        Apply(vpt, m);
        theHold.Accept(UndoName(kind_, cloned_));
    } else if (drag_ == Drag::Box) {
        SelectInBox(vpt, start_, m, flags);
    }
    drag_ = Drag::None;
}

void TransformMouse::Apply(ViewExp* vpt, IPoint2 m) {
    if (m == last_) return;
    const TimeValue t = Now();
    Matrix3 plane;
    vpt->GetConstructionTM(plane);
    Point3 delta;
    Quat turn;
    Point3 scale(1, 1, 1);
    switch (kind_) {
    case Transform::Move: delta = vpt->GetPointOnCP(m) * plane - vpt->GetPointOnCP(last_) * plane; break;
    case Transform::Rotate:
        // Screen y grows downward, so dragging up 10 pixels turns by +10 degrees about the plane's
        // normal.
        turn = QFromAngAxis(float(last_.y - m.y) * kRadiansPerPixel, plane.GetRow(2));
        break;
    case Transform::Select: return;
    default: {
        // total counts from the press and scale_ is the factor already applied, so the step is
        // their quotient: 50 pixels up gives 1.5, and at 100 up the step is 2 / 1.5. The floor of
        // 0.01 keeps the factor positive on a long drag down.
        const float total = std::max(0.01f, 1.0f + float(start_.y - m.y) * kScalePerPixel);
        scale = ScaleValue(kind_, total / scale_, plane);
        scale_ = total;
    }
    }
    last_ = m;

    if (target_) {
        const std::vector<INode*> nodes = NodesHolding(target_);
        if (nodes.empty()) return;
        INode* node = nodes.front();
        Matrix3 part = node->GetObjectTM(t);
        Centres centres;
        // Asked again at each step, as the centres can move with the selection.
        target_->GetSubObjectCenters(&centres, t, node, nullptr);
        Matrix3 axis = TransMatrix(centres.Middle());
        switch (kind_) {
        case Transform::Move: target_->Move(t, part, axis, delta, FALSE); break;
        case Transform::Rotate: target_->Rotate(t, part, axis, turn, FALSE); break;
        default: target_->Scale(t, part, axis, scale, FALSE); break;
        }
        return;
    }
    for (INode* n : SelectedNodes()) {
        Matrix3 tm = n->GetNodeTM(t);
        const Point3 pivot = tm.GetTrans();
        // The translation comes off before the turn or scale and goes back after, so each node
        // turns about its own pivot and not the world origin.
        tm.NoTrans();
        if (kind_ == Transform::Rotate) {
            Matrix3 r;
            turn.MakeMatrix(r);
            tm = tm * r;
        } else if (kind_ != Transform::Move) {
            tm = tm * ScaleMatrix(scale);
        }
        tm.SetTrans(pivot + delta);
        n->SetNodeTM(t, tm);
    }
}
}  // namespace host
