/*
 * Fills the area with seeded random trees, drawing x, y and the tree's own seed in that order for
 * each one.
 */
#include "ArboraScatter.h"
#include "shared/CardelRandom.h"

std::vector<ScatteredTree> scatterTrees(const ScatterArea& area) {
    std::vector<ScatteredTree> trees;
    if (area.count <= 0) return trees;
    trees.reserve(size_t(area.count));
    CardelRandom rng(uint32_t(area.seed));
    constexpr float kUnit = 1.0f / float(CardelRandom::kMax);
    for (int i = 0; i < area.count; ++i) {
        ScatteredTree t;
        // Draws of 0 and kMax land on opposite edges of the area.
        t.pos.x = (float(rng.next()) * kUnit - 0.5f) * area.width;
        t.pos.y = (float(rng.next()) * kUnit - 0.5f) * area.length;
        t.seed = rng.next();
        trees.push_back(t);
    }
    return trees;
}
