#pragma once
#include "CardelAttributes.h"
#include "CardelStore.h"
#include "shared/TCardelsLayout.h"
#include "shared/host/Mesh.h"

// The general block's values that shape the mesh, plus what the random
// attributes read, all sampled at the build time.
struct BuildParams {
    int cardels = 0;         // 0 = one plane, 1 = two crossed planes
    float pvoffset = 50.0f;  // pivot displacement, percent of the width
    int tesselate = 0;       // segments per side - 1
    RandomParams random;
    AutoSizeParams autosize;
};

// Rebuilds the whole mesh from the store: draws every cardel's attributes,
// writes its grids, faces, texture faces and footprint corners, the face
// selection of the selected cardels and the layout block. An empty store first
// gets one selected cardel at the origin with the given defaults. The mesh's
// arrays keep their storage and take exactly the new counts. Returns the
// number of cardels built.
//
// A mesh whose counts would pass what a mesh holds (2^31 - 1 vertices or
// faces) is refused before anything is allocated: std::length_error with
// a message. Out of memory (std::bad_alloc) leaves the mesh and the layout
// block empty. Either way nothing of the old mesh stays beside the new.
int BuildMesh(CardelStore& store, const BuildParams& params, const CardelDefaults& defaults, CardelRandom& rng,
              Mesh& mesh, TCardelsLayout& layout);
