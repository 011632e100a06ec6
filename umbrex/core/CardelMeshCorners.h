#pragma once
#include "shared/CardelMeshLayout.h"
#include "shared/host/Matrix3.h"
#include "shared/host/Mesh.h"
#include "umbrex/core/ItemCards.h"
#include <cstdint>

// A Cardels object's render mesh read cardel by cardel: the blocks of
// vertices and faces follow one another in cardel order with the sizes of
// CardelMeshLayout (P from the `cardels` parameter, S from `tesselate`).

// The number of cardels in the mesh: its faces divided by the faces per
// cardel.
int64_t cardelCount(const Mesh& mesh, const CardelMeshLayout& layout);

// Cardel j's corners, from vertices b, b + S and b + (S + 1) * S of its
// block transformed by objectToWorld, and its material index (the material
// ID of its first face). False, leaving the outputs alone, when the mesh
// holds fewer vertices or faces than the block needs.
bool cardelMeshCorners(const Mesh& mesh, const CardelMeshLayout& layout, int64_t j, const Matrix3& objectToWorld,
                       CardelCorners& corners, int& materialId);

// Whether cardel j's picture is mirrored, as its render mesh shows it: the
// second corner of its first face maps to texture column S when mirrored,
// 0 otherwise (the build mirrors the texture faces, not the vertices). The
// mesh is read rather than the object's records because a Look modifier
// that culls leaves fewer cardels in the mesh than the records hold, so the
// j-th cardel of the mesh need not be the j-th record. False, leaving
// `mirrored` alone, when the mesh has no texture faces for the cardel.
bool cardelMeshMirrored(const Mesh& mesh, const CardelMeshLayout& layout, int64_t j, bool& mirrored);
