#pragma once
#include "shared/host/Mesh.h"
#include <functional>

namespace host {
// A grid of wsegs × lsegs quads, two triangles each, centred on the origin
// and facing +Z: `width` along X, `length` along Y, texture coordinates
// running 0..1 across it. Vertex (i, j) (column i of wsegs + 1, row j of
// lsegs + 1) is vertex j · (wsegs + 1) + i; `height(u, v)`, given the
// vertex's fractions u = i / wsegs and v = j / lsegs, lifts it (flat
// without). Segment counts below 1 count as 1; counts whose mesh would
// pass INT_MAX vertices or faces throw std::length_error before anything is
// allocated.
void BuildGridMesh(Mesh& mesh, float width, float length, int wsegs, int lsegs,
                   const std::function<float(float u, float v)>& height = {});
}  // namespace host
