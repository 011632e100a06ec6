/*
 * Lets a test draw cards into a private map and read the result back pixel by pixel. A test builds
 * a card with the helper at the end, Draw hands it to the rasteriser with pointers into the
 * fixture's own storage, and depths, words or the picture are read afterwards. Successive draws
 * share that storage and the recorded calls, so they add up until a new fixture is made.
 */
#pragma once
// A small shadow map with its exclusivity buffer and cache, an opacity
// source answering from a plain function, and pictures of what was drawn.
#include "umbrex/core/ExclusivityBuffer.h"
#include "umbrex/core/RasterizeCard.h"
#include <functional>
#include <string>
#include <vector>

struct FunctionSource final : OpacitySource {
    struct Call {
        const void* map;
        float u, v;
        int screenX, screenY;
    };
    std::function<float(float u, float v)> opacity = [](float, float) { return 1.0f; };
    // When set, answers in place of opacity, for every map its own.
    std::function<float(const void* map, float u, float v)> perMap;
    std::vector<Call> calls;

    float mono(const void* map, float u, float v, int screenX, int screenY) override {
        calls.push_back({map, u, v, screenX, screenY});
        return perMap ? perMap(map, u, v) : opacity(u, v);
    }
};

struct RasterFixture {
    int size;
    std::vector<float> depth;
    ExclusivityBuffer exclusivity;
    OpacityCache cache;
    FunctionSource source;

    explicit RasterFixture(int size_ = 8) : size(size_), depth(size_t(size_) * size_t(size_), kEmptyDepth) {
        exclusivity.reset(size);
    }

    ShadowBuffers Buffers() { return {size, depth.data(), exclusivity.data(), &cache, &source}; }
    // The parameters hide the members of the same names; Buffers() still passes the real buffer
    // and cache, so false switches them off by flag, not by null pointer.
    void Draw(const ShadowCard& card, bool cache = true, bool exclusivity = true) {
        RasterizeCard(Buffers(), card, cache, exclusivity);
    }
    float Depth(int column, int row) const { return depth[size_t(row) * size_t(size) + size_t(column)]; }
    uint32_t Word(int column, int row) const { return exclusivity.at(column, row); }

    // One string per row, '#' where a card drew.
    std::vector<std::string> Picture() const {
        std::vector<std::string> rows(size_t(size), std::string(size_t(size), '.'));
        for (int r = 0; r < size; ++r)
            for (int c = 0; c < size; ++c)
                if (Depth(c, r) != kEmptyDepth) rows[size_t(r)][size_t(c)] = '#';
        return rows;
    }
};

inline ShadowCard Card(int columnFirst, int columnLast, int rowFirst, int rowLast, float depthFirst = 1,
                       float depthLast = 1, const void* map = nullptr, bool mirrored = false) {
    ShadowCard c;
    c.columnFirst = columnFirst;
    c.columnLast = columnLast;
    c.rowFirst = rowFirst;
    c.rowLast = rowLast;
    c.depthFirst = depthFirst;
    c.depthLast = depthLast;
    c.opacityMap = map;
    c.mirrored = mirrored;
    // Tags 1 and 1 are those of item 0 and node 0, so a drawn pixel's word is 0x00010001, distinct
    // from the 0 of an empty one.
    c.itemTag = 1;
    c.nodeTag = 1;
    return c;
}
