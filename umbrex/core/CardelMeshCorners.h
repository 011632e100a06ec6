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
int64_t CardelCount(const Mesh& mesh, const CardelMeshLayout& layout);

// Cardel j's corners, from vertices b, b + S and b + (S + 1) * S of its
// block transformed by objectToWorld, and its material index (the material
// ID of its first face). False, leaving the outputs alone, when the mesh
// holds fewer vertices or faces than the block needs.
bool CardelMeshCorners(const Mesh& mesh, const CardelMeshLayout& layout, int64_t j, const Matrix3& objectToWorld,
                       CardelCorners& corners, int& materialId);
