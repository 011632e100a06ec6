/*
 * Describes a test object class under ARBORA_CLASS_ID, with five parameter blocks, and builds its
 * trees and their mesh. The constructor has the class descriptor make the blocks for each new
 * object, and the destructor lets them go. SetTrees rewrites the tree list and the mesh together,
 * so item i of the list is always vertices 12i to 12i + 11 and faces 6i to 6i + 5.
 */
#include "ArboraDouble.h"
#include "shared/host/ClassDesc.h"
#include <cmath>

namespace {
class ArboraDoubleDesc : public ClassDesc2 {
public:
    int IsPublic() override { return FALSE; }
    void* Create(BOOL) override { return new ArboraDouble; }
    const TCHAR* ClassName() override { return "Arbora"; }
    SClass_ID SuperClassID() override { return GEOMOBJECT_CLASS_ID; }
    Class_ID ClassID() override { return ARBORA_CLASS_ID; }
    const TCHAR* Category() override { return "Test"; }
};
// Defined ahead of the blocks, which take its address: statics of one source file are constructed
// in the order they are written.
ArboraDoubleDesc arboraDoubleDesc;

// The blocks by the parameter numbers the suite reads: main (2 plane
// mode), material (0 mode, 1 fixed ID, 2 last ID, 3 first ID) and shadow
// (0 horizontal card, 3 vertical card, 4 offset, 5 scale).
ParamBlockDesc2 mainBlock({.id = 0, .name = "main", .owner = &arboraDoubleDesc, .flags = P_AUTO_CONSTRUCT, .ref = 0, .rollout = {}},
                          {Param(0, "width", TYPE_FLOAT).Default(40.0f), Param(1, "height", TYPE_FLOAT).Default(40.0f),
                           Param(2, "planes", TYPE_INT).Default(0)});
// In each of the five blocks .ref equals .id, because GetReference and GetParamBlockByID index the
// same blocks_ array.
ParamBlockDesc2 cameraBlock({.id = 1, .name = "camera", .owner = &arboraDoubleDesc, .flags = P_AUTO_CONSTRUCT,
                             .ref = 1, .rollout = {}},
                            {Param(1, "camlimit", TYPE_INT).Default(0)});
ParamBlockDesc2 transformBlock({.id = 2, .name = "transform", .owner = &arboraDoubleDesc, .flags = P_AUTO_CONSTRUCT,
                                .ref = 2, .rollout = {}},
                               {Param(2, "rotmax", TYPE_INT).Default(0)});
ParamBlockDesc2 materialBlock({.id = 3, .name = "material", .owner = &arboraDoubleDesc, .flags = P_AUTO_CONSTRUCT,
                               .ref = 3, .rollout = {}},
                              {Param(0, "matmode", TYPE_INT).Default(0), Param(1, "matfixed", TYPE_INT).Default(1),
                               Param(2, "matlast", TYPE_INT).Default(1), Param(3, "matfirst", TYPE_INT).Default(1)});
// The numbers are explicit and leave out 1 and 2, so they do not follow a parameter's position in
// the list.
ParamBlockDesc2 shadowBlock({.id = 4, .name = "shadow", .owner = &arboraDoubleDesc, .flags = P_AUTO_CONSTRUCT,
                             .ref = 4, .rollout = {}},
                            {Param(0, "hcard", TYPE_INT).Default(0), Param(3, "vcard", TYPE_INT).Default(1),
                             Param(4, "hoffset", TYPE_INT).Default(5),
                             Param(5, "hscale", TYPE_INT).Default(80)});
}  // namespace

ArboraDouble::ArboraDouble() { arboraDoubleDesc.MakeAutoParamBlocks(this); }
// Done here because a base destructor's virtual calls would no longer reach this class's
// SetReference.
ArboraDouble::~ArboraDouble() { DeleteAllRefs(); }

void ArboraDouble::SetTrees(const std::vector<Point3>& feet, float size, float angle, int matID) {
    trees_.clear();
    // A fresh mesh, so that nothing of an earlier call's trees remains.
    mesh_ = Mesh();
    mesh_.setNumVerts(int(feet.size() * 12));
    mesh_.setNumFaces(int(feet.size() * 6));
    // All items share these four picture corners, numbered like the corners in grid: lower left,
    // upper left, lower right, upper right.
    mesh_.setNumTVerts(4);
    mesh_.setNumTVFaces(int(feet.size() * 6));
    mesh_.tVerts[0] = Point3(0, 0, 0);
    mesh_.tVerts[1] = Point3(0, 1, 0);
    mesh_.tVerts[2] = Point3(1, 0, 0);
    mesh_.tVerts[3] = Point3(1, 1, 0);
    for (size_t i = 0; i < feet.size(); ++i) {
        ArboraTree t;
        t.pos = feet[i];
        t.width = t.height = size;
        t.matIndex = matID;
        trees_.push_back(t);
        const DWORD v = DWORD(i * 12), f = DWORD(i * 6);
        // w is half the width, turned by angle. With size 40, angle 0 and a foot at x = 100, the
        // lower corners are at x = 80 and 120 and the upper ones 40 higher.
        const Point3 p = feet[i], w(std::cos(angle) * size / 2, std::sin(angle) * size / 2, 0), h(0, 0, size);
        const Point3 grid[4] = {p - w, p - w + h, p + w, p + w + h};
        for (int k = 0; k < 4; ++k) mesh_.verts[v + k] = grid[k];
        for (int k = 4; k < 12; ++k) mesh_.verts[v + k] = p;  // the collapsed shadow card and quad
        const DWORD quads[3] = {v, v + 4, v + 8};
        for (int q = 0; q < 3; ++q) {
            Face& a = mesh_.faces[f + 2 * q];
            Face& b = mesh_.faces[f + 2 * q + 1];
            const DWORD o = quads[q];
            // Both triangles share the diagonal from o to o + 3 and are wound so that at angle 0
            // their normals point to -Y.
            a.setVerts(o + 3, o + 1, o);
            b.setVerts(o, o + 2, o + 3);
            a.setMatID(uint16_t(matID));
            b.setMatID(uint16_t(matID));
            // Only the upright rectangle shows; the two collapsed quads keep their faces for the
            // count of six, but hidden.
            a.SetHide(q > 0);
            b.SetHide(q > 0);
            mesh_.tvFace[f + 2 * q].setTVerts(3, 1, 0);
            mesh_.tvFace[f + 2 * q + 1].setTVerts(0, 2, 3);
        }
    }
}
