/*
 * Reads cardels out of the render mesh by index arithmetic: a caller walks j from 0 up to
 * cardelCount and asks for each one's corners, material and mirroring.
 */
#include "CardelMeshCorners.h"

int64_t cardelCount(const Mesh& mesh, const CardelMeshLayout& layout) {
    const int64_t perCardel = layout.facesPerCardel();
    return perCardel > 0 ? mesh.getNumFaces() / perCardel : 0;
}

bool cardelMeshCorners(const Mesh& mesh, const CardelMeshLayout& layout, int64_t j, const Matrix3& objectToWorld,
                       CardelCorners& corners, int& materialId) {
    const int64_t S = layout.S, b = layout.firstVertex(j), f = layout.firstFace(j);
    const int64_t lowerRight = b + (S + 1) * S;
    // lowerRight is the highest vertex index read, so this one test covers all three corners.
    if (j < 0 || S < 1 || lowerRight >= mesh.getNumVerts() || f >= mesh.getNumFaces()) return false;
    corners.c0 = mesh.verts[size_t(b)] * objectToWorld;
    corners.c1 = mesh.verts[size_t(b + S)] * objectToWorld;
    corners.c2 = mesh.verts[size_t(lowerRight)] * objectToWorld;
    materialId = mesh.faces[size_t(f)].getMatID();
    return true;
}

bool cardelMeshMirrored(const Mesh& mesh, const CardelMeshLayout& layout, int64_t j, bool& mirrored) {
    const int64_t f = layout.firstFace(j), S = layout.S;
    if (j < 0 || S < 1 || mesh.tvFace.size() != mesh.faces.size() || f >= int64_t(mesh.tvFace.size())) return false;
    // Texture vertices are numbered in columns of S + 1: with S = 4, indices 0 to 4 give column 0
    // and 20 to 24 give column 4.
    const int64_t column = int64_t(mesh.tvFace[size_t(f)].t[1]) / (S + 1);
    mirrored = column == S;
    return true;
}
