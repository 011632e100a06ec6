#pragma once
#include "shared/host/Mesh.h"
#include <string>

namespace host {
// Reads a Wavefront OBJ file into a triangle mesh. Polygons become fans of
// triangles from their first corner (the fan's inner edges invisible);
// texture coordinates, when the file has any, become the texture channel
// (corners without one get (0, 0)); the faces' materials (numbered in the
// order of the file's material library) become material IDs, and
// smoothing groups smoothing bits. A file that cannot be read, refers to
// vertices or texture coordinates it does not have, or holds no faces gives
// false, an empty mesh and the reason in `error`.
bool ReadObjMesh(const std::string& path, Mesh& mesh, std::string& error);
}  // namespace host
