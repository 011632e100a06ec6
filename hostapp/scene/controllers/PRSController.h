/*
 * Gathers three controllers into one transform controller, reached as references, as
 * sub-animations and through named accessors, all over the same three slots. The setters go
 * through ReplaceReference, and SetReference only stores the pointer. A slot may be empty:
 * GetValue and SetValue pass over it, and the getters then return null.
 */
#pragma once
#include "hostapp/runtime/ReferenceSlotRules.h"
#include "shared/host/Control.h"

namespace host {
// Position, rotation and scale, each a controller of its own in references
// 0, 1 and 2: the node's local transform is S * R * T.
class PRSController : public Control, public ReferenceSlotRules {
public:
    PRSController() = default;
    // The references are dropped here, while this class's NumRefs and SetReference still answer;
    // from a base destructor, virtual calls would no longer reach them.
    ~PRSController() override { DeleteAllRefs(); }
    SClass_ID SuperClassID() override { return CTRL_MATRIX3_CLASS_ID; }
    Class_ID ClassID() override { return PRS_CLASS_ID; }
    void GetClassName(MSTR& s) override { s = "Position/Rotation/Scale"; }
    int NumRefs() override { return 3; }
    RefTargetHandle GetReference(int i) override { return i >= 0 && i < 3 ? sub_[i] : nullptr; }
    void SetReference(int i, RefTargetHandle t) override {
        // The cast checks nothing, so t must already be a Control or null.
        if (i >= 0 && i < 3) sub_[i] = static_cast<Control*>(t);
    }
    bool AcceptsReference(int i, ReferenceTarget* t, std::string& accepts) override {
        if (i == 0) return IsA<Control>(t, CTRL_POSITION_CLASS_ID, "a position controller", accepts);
        if (i == 1) return IsA<Control>(t, CTRL_ROTATION_CLASS_ID, "a rotation controller", accepts);
        return IsA<Control>(t, CTRL_SCALE_CLASS_ID, "a scale controller", accepts);
    }
    int NumSubs() override { return 3; }
    Animatable* SubAnim(int i) override { return GetReference(i); }
    MSTR SubAnimName(int i) override { return i == 0 ? "Position" : i == 1 ? "Rotation" : "Scale"; }
    // Sub-animation and reference numbers are the same, so reordering one means reordering the
    // other.
    int SubNumToRefNum(int i) override { return i; }
    // part is passed by reference and overwritten, so whichever sub-controller changed, the change
    // counts as one of the transform.
    RefResult NotifyRefChanged(Interval, RefTargetHandle, PartID& part, RefMessage) override {
        part = PART_TM;
        return REF_SUCCEED;
    }
    Control* GetPositionController() override { return sub_[0]; }
    Control* GetRotationController() override { return sub_[1]; }
    Control* GetScaleController() override { return sub_[2]; }
    BOOL SetPositionController(Control* c) override { return ReplaceReference(0, c) == REF_SUCCEED; }
    BOOL SetRotationController(Control* c) override { return ReplaceReference(1, c) == REF_SUCCEED; }
    BOOL SetScaleController(Control* c) override { return ReplaceReference(2, c) == REF_SUCCEED; }

    void GetValue(TimeValue t, void* val, Interval& valid, GetSetMethod m) override;
    // Takes a local transform apart into position, rotation and scale.
    void SetValue(TimeValue t, void* val, int commit, GetSetMethod m) override;
    ReferenceTarget* Clone(RemapDir& remap) override;

private:
    Control* sub_[3] = {nullptr, nullptr, nullptr};
};
}  // namespace host
