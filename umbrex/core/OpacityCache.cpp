/*
 * Keeps entries in a list scanned by map pointer; create does not look for duplicates, so find
 * must come first.
 */
#include "OpacityCache.h"
#include <algorithm>
#include <new>

OpacityCache::Entry* OpacityCache::find(const void* map) {
    for (const auto& e : entries_)
        if (e->map == map) return e.get();
    return nullptr;
}

OpacityCache::Entry* OpacityCache::create(const void* map, int width, int height) {
    auto e = std::make_unique<Entry>();
    e->map = map;
    e->width = std::max(width, 1);
    e->height = std::max(height, 1);
    try {
        e->cells.assign(size_t(e->width) * size_t(e->height), kUnknown);
    } catch (const std::bad_alloc&) {
        // The entry is still appended, so later cards find it uncached and do not retry the
        // allocation.
        e->cells.clear();
    }
    entries_.push_back(std::move(e));
    return entries_.back().get();
}
