#pragma once
// An object with the Arbora class ID whose mesh facts can disagree with
// its mesh, which the host's Arbora object never lets happen: `items` trees
// of two rectangles (4 faces each), a vertical card of 4 faces and a quad of
// 2, 14 faces per tree, over a render mesh of 28 faces (one small triangle
// each, side by side along x) whatever `items` says. It has no trees and no
// names.
#include "shared/ClassIds.h"
#include "shared/host/ArboraObject.h"
#include "shared/host/Mesh.h"
#include "shared/host/Object.h"

class ArboraStandIn : public GeomObject, public IArboraObject {
public:
    Class_ID ClassID() override { return ARBORA_CLASS_ID; }
    ObjectState Eval(TimeValue) override { return ObjectState(this); }
    RefResult NotifyRefChanged(Interval, RefTargetHandle, PartID&, RefMessage) override { return REF_SUCCEED; }
    void* GetInterface(ULONG id) override {
        return id == I_ARBORA_OBJECT ? static_cast<IArboraObject*>(this) : GeomObject::GetInterface(id);
    }
    Mesh* GetRenderMesh(TimeValue, INode*, View&, BOOL& needDelete) override {
        needDelete = FALSE;
        mesh_.setNumVerts(3 * kFaces);
        mesh_.setNumFaces(kFaces);
        for (int f = 0; f < kFaces; ++f) {
            mesh_.setVert(3 * f, Point3(float(f), 0, 0));
            mesh_.setVert(3 * f + 1, Point3(float(f) + 1, 0, 0));
            mesh_.setVert(3 * f + 2, Point3(float(f), 0, 1));
            mesh_.faces[size_t(f)].setVerts(DWORD(3 * f), DWORD(3 * f + 1), DWORD(3 * f + 2));
        }
        return &mesh_;
    }
    const std::vector<ArboraTree>& Trees(TimeValue) override { return trees_; }
    int NumNames() override { return 0; }
    const TCHAR* GetName(int) override { return nullptr; }
    Mtl* AutosizeMaterial() override { return nullptr; }
    int FacesPerItem() override { return 14; }
    int NumItems() override { return items; }
    int RectanglesPerItem() override { return 2; }
    int FacesPerRectangle() override { return 4; }
    bool VerticalShadow() override { return vshadow; }
    bool HorizontalShadow() override { return hshadow; }
    bool ShadowsOff() override { return off; }
    int ItemTintFactor(int i) override { return i == 0 ? 100 : 0; }
    Color ItemTintColor(int) override { return Color(1, 0.5f, 0.5f); }
    bool vshadow = true, hshadow = true, off = false;
    int items = 2;  // below 2, the mesh's last faces lie beyond the trees
    static constexpr int kFaces = 28;

private:
    Mesh mesh_;
    std::vector<ArboraTree> trees_;
};
