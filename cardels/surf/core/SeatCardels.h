#pragma once
#include "shared/CardelMeshLayout.h"
#include "shared/host/Matrix3.h"
#include <cstddef>

class InternalErrors;
class SurfaceAnalysis;

// Where a cardel meets the surface: its pivot seen from above. The pivot
// lies on the segment from a to b, the two lower corners of the cardel's
// first plane in world coordinates, at pvoffset percent of the way from a.
Point2 cardelSamplePoint(const Point3& a, const Point3& b, float pvoffset);

// Seats the cardels of a Cardels mesh (object space, placed in the world by
// tm) on a surface: each cardel whose pivot has the surface under or over it
// moves vertically, all its vertices by the same amount, until its pivot
// rests on the surface; the others stay. Only z coordinates change, in object
// space, by the world's vertical lift brought back through tm. The mesh
// holds faceCount / layout.facesPerCardel() cardels; a vertex array too short
// for them is an internal error, reported to `errors`, and only the cardels it
// holds whole move. Answers how many cardels moved.
int seatCardels(Point3* verts, size_t vertexCount, int faceCount, const CardelMeshLayout& layout, float pvoffset,
                const Matrix3& tm, const SurfaceAnalysis& surface, InternalErrors& errors);
