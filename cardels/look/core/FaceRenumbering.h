#pragma once
#include "shared/host/Mesh.h"
#include <cstdint>

// Whether the faces, `blocks` runs of `perBlock` each, use only vertices of
// their own block: those of run b in [lo + b*size, lo + (b+1)*size).
bool facesWithinBlocks(const Face* faces, int64_t blocks, int64_t perBlock, DWORD lo, DWORD size);

// Writes `count` faces from src to dst with every vertex index lowered by dv
// and the flags masked by keepFlags. dst may lie below src and overlap it.
void renumberFaces(const Face* src, Face* dst, int64_t count, DWORD dv, DWORD keepFlags);
