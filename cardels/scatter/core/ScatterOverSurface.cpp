#include "ScatterOverSurface.h"
#include "ExclusionZones.h"
#include "PoissonDiskLayer.h"
#include "ScatterProgress.h"
#include "ScatterThreads.h"
#include "WorldSurface.h"
#include "cardels/surf/core/SurfaceAnalysis.h"
#include <algorithm>
#include <cmath>
#include <cstdio>

namespace {

// The most cells a layer may have per cardel the scatter may lay (and at
// least kLeastCells): each costs 13 bytes while the layer is laid, and a
// surface fully covered by feet has about one in three cells holding one.
constexpr double kCellsPerCardel = 16;
constexpr double kLeastCells = 1 << 22;

std::string number(double v) {
    char text[32];
    std::snprintf(text, sizeof text, "%g", v);
    return text;
}

std::string layerName(size_t k) { return "layer " + number(double(k + 1)); }

// A spacing that would lay no more than `wanted` where `spacing` lays
// `count`: counts go with 1 / spacing^2, give or take the surface's edges
// and chance.
double spacingFor(double spacing, double count, double wanted) {
    return spacing * std::sqrt(count / std::max(wanted, 1.0)) * 1.05;
}

class Steps {
public:
    Steps(ScatterProgress* progress, double total) : progress_(progress), total_(std::max(total, 1.0)) {}
    // Counts work done; false when the caller asked to stop.
    bool done(double work) {
        if (!progress_) return true;
        done_ += work;
        progress_->update(std::min(1.0, done_ / total_));
        return !progress_->cancelled();
    }

private:
    ScatterProgress* progress_;
    double total_, done_ = 0;
};

}  // namespace

ScatterResult scatterOverSurface(const ScatterSurface& surface, const ScatterRules& rules,
                                 const ScatterOptions& options) {
    ScatterResult result;
    auto refuse = [&result](std::string message) {
        result.status = ScatterStatus::Refused;
        result.message = std::move(message);
        result.cardels.clear();
        return result;
    };
    if (std::string m = checkScatterRules(rules); !m.empty()) return refuse(m);
    const SurfaceAnalysis& ground = surface.ground;
    // A surface with nothing seen from above carries nothing.
    if (!ground.hasCells()) return result;
    const int threads = scatterThreadCount(options.threads);
    const double maxCount = double(std::max<int64_t>(options.maxCount, 0));

    // Every layer's cells, refused before any work when there would be too many.
    std::vector<LayerCells> cells;
    for (size_t k = 0; k < rules.layers.size(); ++k) {
        const float spacing = rules.layers[k].spacing;
        const LayerCells c = LayerCells::over(ground.xMin, ground.yMin, ground.xMax, ground.yMax, spacing);
        const double most = std::max(kLeastCells, kCellsPerCardel * maxCount);
        const std::string size =
            number(double(ground.xMax) - ground.xMin) + " x " + number(double(ground.yMax) - ground.yMin);
        if (c.columns == 0)
            return refuse(layerName(k) + ": a spacing of " + number(spacing) +
                          " is too small for a surface this far from the world's origin");
        if (c.count() > most)
            return refuse(layerName(k) + ": a spacing of " + number(spacing) + " is too small for a surface of " +
                          size + " (the most cardels is " + number(maxCount) + "): raise it to at least " +
                          number(spacingFor(spacing, c.count(), most)));
        cells.push_back(c);
    }

    const WorldSurface world(surface.mesh, surface.tm, threads);
    for (size_t k = 0; k < rules.layers.size(); ++k)
        if (rules.layers[k].density.gridReadsUvw() && !world.hasUvw())
            return refuse(layerName(k) +
                          ": the density map is read by the surface's texture coordinates, but the surface has none");
    const ExclusionZones zones(rules.exclusions);
    const LayerInputs inputs{ground, world, zones, rules.seed, threads};

    // Progress: a layer's steps share its work, which goes with its cells.
    double work = 0;
    for (const LayerCells& c : cells) work += c.count();
    Steps steps(options.progress, work);
    auto cancelled = [&result] {
        result.status = ScatterStatus::Cancelled;
        result.cardels.clear();
        return result;
    };

    std::vector<std::vector<Point2>> feet;  // each earlier layer's
    for (size_t k = 0; k < rules.layers.size(); ++k) {
        const ScatterLayer& layer = rules.layers[k];
        std::vector<FootBuckets> earlier;
        for (size_t e = 0; e < k; ++e) earlier.emplace_back(feet[e], std::max(layer.spacing, rules.layers[e].spacing));
        const size_t before = result.cardels.size();
        PoissonDiskLayer laying(inputs, layer, int(k), cells[k], std::move(earlier), result.cardels);
        for (int s = 0; s < PoissonDiskLayer::kSteps; ++s) {
            laying.runStep(s);
            if (!steps.done(cells[k].count() / PoissonDiskLayer::kSteps)) return cancelled();
        }
        const double count = double(result.cardels.size() - before);
        if (double(before) + count > maxCount) {
            std::string m = layerName(k) + " lays " + number(count) + " cardels";
            if (before > 0) m += ", which with the " + number(double(before)) + " of the layers before it";
            m += " is more than the most, " + number(maxCount) + ": ";
            if (double(before) < maxCount)
                m += "raise its spacing to at least " +
                     number(spacingFor(layer.spacing, count, maxCount - double(before))) + " or lay it thinner";
            else m += "raise the spacing of the layers before it";
            return refuse(m);
        }
        if (k + 1 == rules.layers.size()) break;
        std::vector<Point2> mine;
        mine.reserve(size_t(count));
        for (size_t c = before; c < result.cardels.size(); ++c)
            mine.push_back({result.cardels[c].foot.x, result.cardels[c].foot.y});
        feet.push_back(std::move(mine));
    }
    return result;
}
