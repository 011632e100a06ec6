/*
 * Computes a node's transform from two references: a transform controller that supplies position
 * and scale, and a target node whose position decides the rotation. GetValue evaluates the
 * controller, measures the way from the resulting position to the target and lets AimMatrix turn
 * it into a rotation. Writes through SetValue go to the controller alone. Reference 0 is the
 * controller and reference 1 the target, an order that the accessors, cloning and
 * CreateLookAtControl share.
 */
#include "LookAtControl.h"
#include "hostapp/runtime/ReferenceSlotRules.h"
#include "shared/host/INode.h"
#include <cmath>

namespace host {
namespace {
const Class_ID kLookAtID{0x2007, 0};

class LookAtControl : public Control, public ReferenceSlotRules {
public:
    ~LookAtControl() override { DeleteAllRefs(); }
    SClass_ID SuperClassID() override { return CTRL_MATRIX3_CLASS_ID; }
    Class_ID ClassID() override { return kLookAtID; }
    void GetClassName(MSTR& s) override { s = "LookAt"; }
    int NumRefs() override { return 2; }
    RefTargetHandle GetReference(int i) override {
        if (i == 0) return prs_;
        return i == 1 ? target_ : nullptr;
    }
    void SetReference(int i, RefTargetHandle t) override {
        if (i == 0) prs_ = static_cast<Control*>(t);
        if (i == 1) target_ = static_cast<INode*>(t);
    }
    bool AcceptsReference(int i, ReferenceTarget* t, std::string& accepts) override {
        return i == 0 ? IsA<Control>(t, CTRL_MATRIX3_CLASS_ID, "a transform controller", accepts)
                      : IsA<INode>(t, BASENODE_CLASS_ID, "a node", accepts);
    }
    int NumSubs() override { return 1; }
    Animatable* SubAnim(int i) override { return i == 0 ? prs_ : nullptr; }
    MSTR SubAnimName(int) override { return "Transform"; }
    int SubNumToRefNum(int i) override { return i == 0 ? 0 : -1; }
    RefResult NotifyRefChanged(Interval, RefTargetHandle, PartID& part, RefMessage) override {
        // Whatever changed in either reference is passed on as a transform change, since a moved
        // target alters the rotation here.
        part = PART_TM;
        return REF_SUCCEED;
    }
    Control* GetPositionController() override { return prs_ ? prs_->GetPositionController() : nullptr; }
    Control* GetRotationController() override { return prs_ ? prs_->GetRotationController() : nullptr; }
    Control* GetScaleController() override { return prs_ ? prs_->GetScaleController() : nullptr; }

    void GetValue(TimeValue t, void* val, Interval& valid, GetSetMethod m) override {
        Matrix3& out = *static_cast<Matrix3*>(val);
        // In relative mode `out` comes in holding the parent's transform, so it is copied before
        // the last line overwrites it.
        const Matrix3 parent = m == CTRL_RELATIVE ? out : Matrix3();
        Matrix3 local;
        if (prs_) prs_->GetValue(t, &local, valid, CTRL_ABSOLUTE);
        const Point3 pos = local.GetTrans() * parent;
        // The row lengths give the scale without the controller's own rotation, which is dropped
        // in favour of the aim.
        Point3 scale{local.GetRow(0).Length(), local.GetRow(1).Length(), local.GetRow(2).Length()};
        Matrix3 aim;
        if (target_) aim = AimMatrix(target_->GetNodeTM(t, &valid).GetTrans() - pos);
        // Vectors are rows, so the leftmost matrix applies first: scale along the node's own axes,
        // then turn, then move.
        out = ScaleMatrix(scale) * aim * TransMatrix(pos);
    }
    void SetValue(TimeValue t, void* val, int commit, GetSetMethod m) override {
        if (prs_) prs_->SetValue(t, val, commit, m);
    }
    ReferenceTarget* Clone(RemapDir& remap) override {
        auto* c = new LookAtControl;
        c->ReplaceReference(0, remap.CloneRef(prs_));
        // The target is shared, not cloned: the copy looks at the same node.
        c->ReplaceReference(1, target_);
        BaseClone(this, c, remap);
        return c;
    }
    INode* GetTarget() override { return target_; }

private:
    Control* prs_ = nullptr;
    INode* target_ = nullptr;
};

class LookAtDesc : public ClassDesc2 {
public:
    int IsPublic() override { return TRUE; }
    void* Create(BOOL) override { return new LookAtControl; }
    const TCHAR* ClassName() override { return "LookAt"; }
    SClass_ID SuperClassID() override { return CTRL_MATRIX3_CLASS_ID; }
    Class_ID ClassID() override { return kLookAtID; }
    const TCHAR* Category() override { return "Controllers"; }
};
LookAtDesc lookAtDesc;
}  // namespace

Matrix3 AimMatrix(const Point3& dir) {
    Point3 back = Normalize(-dir);  // the node's +Z points away from what it looks at
    // A target exactly at the node's position gives no direction to aim along.
    if (back.LengthSquared() == 0) return Matrix3();
    // For dir (0, 1, 0), back is (0, -1, 0), x becomes (1, 0, 0) and y (0, 0, 1), so the node
    // stands upright.
    Point3 x = CrossProd(Point3(0, 0, 1), back);
    // Looking straight up or down: any level X will do.
    if (x.LengthSquared() < 1e-12f) x = Point3(1, 0, 0);
    x = Normalize(x);
    Point3 y = CrossProd(back, x);
    return Matrix3(x, y, back, {0, 0, 0});
}

Control* CreateLookAtControl(Control* prs, INode* target) {
    auto* c = new LookAtControl;
    c->ReplaceReference(0, prs);
    c->ReplaceReference(1, target);
    return c;
}

ClassDesc* LookAtControlDesc() { return &lookAtDesc; }

}  // namespace host
