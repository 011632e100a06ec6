#pragma once
// Cardels object render meshes made straight from the layout formulas, for
// the Umbrex core's tests and benchmark.
#include "shared/CardelMeshLayout.h"
#include "shared/host/Mesh.h"
#include <vector>

// A cardel given by the three corners of its first rectangle (lower left,
// upper left, lower right) and its material index.
struct CornerCardel {
    Point3 c0, c1, c2;
    int matId = 0;
};

// Plane 1 of each block is the grid spanned by the corners; every other
// vertex of the block (plane 2, the collapsed shadow card, the quad) lies
// far off, and only the block's first face carries the cardel's material
// index, so that a reader taking the wrong vertex or face shows it.
inline Mesh CornerCardelMesh(const CardelMeshLayout& L, const std::vector<CornerCardel>& cardels) {
    Mesh m;
    m.setNumVerts(int(L.verticesPerCardel() * int64_t(cardels.size())));
    m.setNumFaces(int(L.facesPerCardel() * int64_t(cardels.size())));
    const Point3 farOff(999, -999, 555);
    for (size_t j = 0; j < cardels.size(); ++j) {
        const CornerCardel& c = cardels[j];
        const int64_t b = L.firstVertex(int64_t(j));
        for (int64_t k = 0; k < L.verticesPerCardel(); ++k) m.verts[size_t(b + k)] = farOff;
        const float S = float(L.S);
        for (int col = 0; col <= L.S; ++col)
            for (int row = 0; row <= L.S; ++row)
                m.verts[size_t(b + L.gridIndex(col, row))] =
                    c.c0 + (c.c2 - c.c0) * (float(col) / S) + (c.c1 - c.c0) * (float(row) / S);
        const int64_t f = L.firstFace(int64_t(j));
        for (int64_t k = 0; k < L.facesPerCardel(); ++k) m.faces[size_t(f + k)].setMatID(uint16_t(40 + c.matId));
        m.faces[size_t(f)].setMatID(uint16_t(c.matId));
    }
    return m;
}
