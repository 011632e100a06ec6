#pragma once
#include "FootBuckets.h"
#include "LayerCells.h"
#include "ScatterOverSurface.h"
#include <cstdint>
#include <memory>
#include <vector>

class ExclusionZones;
class SurfaceAnalysis;
class WorldSurface;

// What every layer of a scatter reads.
struct LayerInputs {
    const SurfaceAnalysis& ground;
    const WorldSurface& world;
    const ExclusionZones& zones;
    uint32_t seed;
    int threads;
};

// One layer laid as blue noise (Poisson-disk sampling) in its cells, step
// by step so that the caller can show progress and stop between steps:
//
// 1. the cells under faces of the layer's slope and altitude are opened,
//    but for those lying whole within the distance kept from a foot of an
//    earlier layer (no other cell could hold a foot, so skipping them
//    changes nothing);
// 2. kDraws rounds, each visiting the phases of LayerCells in turn: every
//    open cell of the phase that holds no foot draws a candidate and keeps
//    it as its foot when it is no closer than the spacing to a foot of the
//    layer, no closer than the larger spacing to a foot of an earlier
//    layer, outside the exclusions, and on a face of the layer's slope at
//    its altitude; a candidate only the rules refuse gives way to the next
//    (kTries a turn), and a cell whose candidates the rules refused
//    kMaxRefusals times closes;
// 3. the feet are thinned by the density, and each kept one draws its size
//    and seed.
//
// A cell's draws are hashes of the seed, the layer and its coordinates, and
// the order of the steps is fixed, so the result depends on neither the
// threads nor anything far away. Maximal within 2 x spacing wherever one of
// a cell's candidates falls on the allowed surface: that candidate was kept
// or met a foot closer than the spacing. A piece of allowed surface much
// smaller than a cell can be missed by all of them.
class PoissonDiskLayer {
public:
    static constexpr int kDraws = 4;
    // Candidates a cell may draw in one turn while the rules (slope,
    // altitude, exclusions, earlier layers) refuse them, so that small
    // allowed pieces of a cell get their feet.
    static constexpr int kTries = 4;
    static constexpr int kSteps = 1 + kDraws * kRowPhases + 1;

    // `earlier`: the feet of each earlier layer, kept at the larger
    // spacing. The last step appends the cardels laid to `out`, from low y
    // to high, low x to high.
    PoissonDiskLayer(const LayerInputs& in, const ScatterLayer& rules, int index, const LayerCells& cells,
                     std::vector<FootBuckets> earlier, std::vector<ScatteredCardel>& out);

    // Step s of kSteps; steps run in order.
    void runStep(int s);

private:
    static constexpr int kMargin = 2;  // cells round the grid that never hold a foot
    // A cell's state: closed; open, the rules having refused r of its
    // candidates (kOpen + r); holding the foot of its draw d (kFirstFoot + d).
    static constexpr uint8_t kClosed = 0, kOpen = 1, kMaxRefusals = 8, kFirstFoot = kOpen + kMaxRefusals;
    static bool isOpen(uint8_t state) { return state >= kOpen && state < kFirstFoot; }
    static bool holdsFoot(uint8_t state) { return state >= kFirstFoot; }
    static_assert(kFirstFoot + kDraws * kTries <= 255);

    void openCells();
    void tryRows(int draw, int rowPhase);
    void tryRow(int draw, int64_t j, int64_t iFirst);
    // Whether a foot of the layer lies closer than the spacing to (x, y), a
    // point (u, v) of cell `slot` in fractions of a cell.
    bool nearFoot(size_t slot, float x, float y, float u, float v) const;
    static constexpr float kOuterReach = 0.42f;  // sqrt(2) - 1, and room for rounding
    void keepFeet();
    bool allowedSlope(float nz) const { return nz >= nzMin_ && nz <= nzMax_; }
    bool allowedAltitude(float z) const { return z >= rules_.altitude.lo && z <= rules_.altitude.hi; }
    size_t slotOf(int64_t i, int64_t j) const {
        return size_t(j - cells_.j0 + kMargin) * stride_ + size_t(i - cells_.i0 + kMargin);
    }

    const LayerInputs& in_;
    const ScatterLayer& rules_;
    const int index_;
    const uint64_t layerKey_;
    const LayerCells cells_;
    const std::vector<FootBuckets> earlier_;
    const float spacingSquared_;
    float nzMin_, nzMax_;  // the slope range as the normal's z
    bool keepFaces_;       // the density reads the face under a foot
    size_t stride_;
    // Per cell, margins included: its foot (+inf each way when it has
    // none), the height there, the face under it and its state.
    std::unique_ptr<Point2[]> feet_;
    std::unique_ptr<float[]> z_;
    std::unique_ptr<uint32_t[]> faces_;
    std::unique_ptr<uint8_t[]> state_;
    std::vector<ScatteredCardel>& out_;
};
