#pragma once
#include "LookInput.h"
#include "shared/TCardel.h"
#include "shared/host/Mesh.h"
#include <cstdint>
#include <span>

// What a look pass did.
struct LookResult {
    // False when the mesh does not follow the cardel layout for the given
    // planes and segments (a modifier below changed its topology) or the
    // record table holds fewer cardels than the mesh: the mesh is then left
    // exactly as it came.
    bool applied = false;
    int cardels = 0;  // cardels found in the mesh
    int culled = 0;   // of them removed as outside the camera's region
};

// From this many faces on, a pass that culls closes up the faces on a second
// thread while it still works through the vertices.
constexpr int64_t kThreadedCloseUpFaces = int64_t(1) << 16;

// Turns every cardel of a Cardels mesh about its pivot to face the target,
// drops the cardels whose base point lies outside the camera's region (when
// limiting a camera), and unfolds each cardel's shadow card and shadow quad
// towards the light. Changes the mesh in place; `records` (one per cardel, in
// mesh order) are only read.
LookResult applyLook(Mesh& mesh, std::span<const TCardel> records, const LookInput& in);
