#pragma once
#include "ScatterRules.h"
#include "shared/host/Matrix3.h"
#include <cstdint>
#include <string>
#include <vector>

class Mesh;
class SurfaceAnalysis;
class ScatterProgress;

// The surface cardels are laid on: its mesh placed in the world by tm, and
// the analysis the Surf modifier seats cardels by, built from the same mesh
// and transform (SurfaceAnalysis::build(surface, &mesh, tm)). Feet lie at
// the height the analysis answers under them: where the Surf modifier seats
// a cardel whose pivot stands on its foot.
struct ScatterSurface {
    const Mesh& mesh;
    Matrix3 tm;
    const SurfaceAnalysis& ground;
};

struct ScatterOptions {
    int threads = 0;  // 0: one per processor. The cardels laid do not depend on it.
    // The most cardels the scatter may lay (the caller's object holds no more).
    int64_t maxCount = 1'000'000;
    ScatterProgress* progress = nullptr;
};

// A cardel to place: its foot on the surface (world), its size, material
// and seed, and the layer (from 0) that laid it.
struct ScatteredCardel {
    Point3 foot;
    float width = 0, height = 0;
    int32_t matID = 1;
    float seed = 0;  // a whole number 0..32767, as a new cardel's
    int layer = 0;
};

enum class ScatterStatus { Done, Refused, Cancelled };

struct ScatterResult {
    ScatterStatus status = ScatterStatus::Done;
    std::string message;                   // why, when refused
    std::vector<ScatteredCardel> cardels;  // by layer, each from low y to high, low x to high
};

// Lays the rules' layers over the surface: per layer, blue noise whose feet
// keep the layer's spacing from one another and the larger spacing from the
// feet of earlier layers, on faces of the layer's slope, at its altitudes,
// outside every exclusion, thinned where the density is below 1: a foot is
// kept with the probability the density gives at it.
//
// Every draw is a hash of the seed, the layer and a cell of a grid fixed in
// the world, and the cells are filled in an order their coordinates alone
// give; so a cardel far enough from every change of surface or rules keeps
// its place, size, material and seed, and the result is the same on any
// number of threads.
//
// Refused, with a message, for rules checkScatterRules refuses, a density
// grid read by texture coordinates on a surface without them, a spacing so
// small for the surface that it would try too many places, and when the
// cardels would be more than options.maxCount. Throws std::bad_alloc when
// memory runs out, and what a density map throws.
ScatterResult scatterOverSurface(const ScatterSurface& surface, const ScatterRules& rules,
                                 const ScatterOptions& options = {});
