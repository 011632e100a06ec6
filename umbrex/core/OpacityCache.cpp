#include "OpacityCache.h"
#include "ShadowMapGeometry.h"
#include <algorithm>
#include <new>

int OpacityCache::Entry::Column(float u) const { return std::clamp(Truncate(float(width) * u), 0, width - 1); }

int OpacityCache::Entry::Row(float v) const { return std::clamp(Truncate(float(height) * v), 0, height - 1); }

OpacityCache::Entry* OpacityCache::Find(const void* map) {
    for (const auto& e : entries_)
        if (e->map == map) return e.get();
    return nullptr;
}

OpacityCache::Entry* OpacityCache::Create(const void* map, int width, int height) {
    auto e = std::make_unique<Entry>();
    e->map = map;
    e->width = std::max(width, 1);
    e->height = std::max(height, 1);
    try {
        e->cells.assign(size_t(e->width) * size_t(e->height), kUnknown);
    } catch (const std::bad_alloc&) {
        e->cells.clear();
    }
    entries_.push_back(std::move(e));
    return entries_.back().get();
}
