#pragma once
// A small stand-in for the sibling product's Arbora object, until the host
// has the object itself: the identity, the five parameter blocks by the
// numbers the suite reads, a list of trees and a mesh laid out per tree as
// a cardel is (one upright rectangle facing -Y, a collapsed vertical shadow
// card and a collapsed horizontal quad: six faces an item).
#include "shared/ClassIds.h"
#include "shared/host/ArboraObject.h"
#include "shared/host/Mesh.h"
#include "shared/host/Object.h"
#include "shared/host/ParamBlock2.h"
#include <vector>

class ArboraDouble : public GeomObject, public IArboraObject {
public:
    ArboraDouble();
    ~ArboraDouble() override;

    Class_ID ClassID() override { return ARBORA_CLASS_ID; }
    void GetClassName(MSTR& s) override { s = "Arbora"; }
    RefResult NotifyRefChanged(Interval, RefTargetHandle, PartID&, RefMessage) override { return REF_SUCCEED; }
    int NumRefs() override { return 5; }
    RefTargetHandle GetReference(int i) override { return i >= 0 && i < 5 ? blocks_[i] : nullptr; }
    void SetReference(int i, RefTargetHandle t) override {
        if (i >= 0 && i < 5) blocks_[i] = static_cast<IParamBlock2*>(t);
    }
    void* GetInterface(ULONG id) override {
        return id == I_ARBORA_OBJECT ? static_cast<IArboraObject*>(this) : GeomObject::GetInterface(id);
    }
    ObjectState Eval(TimeValue) override { return ObjectState(this); }
    Mesh* GetRenderMesh(TimeValue, INode*, View&, BOOL& needDelete) override {
        needDelete = FALSE;
        return &mesh_;
    }

    // The trees: foot points, all `size` wide and high,
    // their rectangles turned by `angle` radians about the vertical from
    // facing -Y.
    void SetTrees(const std::vector<Point3>& feet, float size, float angle = 0, int matID = 0);

    int FacesPerItem() override { return 6; }
    int NumItems() override { return int(trees_.size()); }
    int RectanglesPerItem() override { return 1; }
    int FacesPerRectangle() override { return 2; }
    bool VerticalShadow() override { return true; }
    bool HorizontalShadow() override { return true; }
    bool ShadowsOff() override { return false; }
    int ItemTintFactor(int) override { return 0; }
    Color ItemTintColor(int) override { return Color(1, 1, 1); }
    IParamBlock2* GetParamBlockByID(BlockID id) override { return id >= 0 && id < 5 ? blocks_[id] : nullptr; }
    // The node stays at the origin: the feet are in world space as well.
    const std::vector<ArboraTree>& Trees(TimeValue) override { return trees_; }
    int NumNames() override { return 0; }
    const TCHAR* GetName(int) override { return nullptr; }
    Mtl* AutosizeMaterial() override { return nullptr; }

private:
    IParamBlock2* blocks_[5] = {};
    std::vector<ArboraTree> trees_;
    Mesh mesh_;
};
