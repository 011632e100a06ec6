#include "SurfaceCache.h"

namespace {

// The builder's result, known by the surface it was asked for.
std::unique_ptr<SurfaceAnalysis> analyse(const void* surface, const SurfaceCache::Builder& build) {
    auto analysis = std::make_unique<SurfaceAnalysis>(build());
    analysis->surface = surface;
    return analysis;
}

}  // namespace

int SurfaceCache::find(const void* surface) const {
    for (size_t i = 0; i < entries_.size(); ++i)
        if (entries_[i].analysis->surface == surface) return int(i);
    return -1;
}

int SurfaceCache::acquire(const void* surface, const Builder& build) {
    if (!SURFACE_CHECK(errors_, surface != nullptr)) return -1;
    const int i = find(surface);
    if (i >= 0) {
        ++entries_[size_t(i)].references;
        return i;
    }
    auto analysis = analyse(surface, build);
    // Evaluating the surface may have run other modifiers that use the cache.
    if (const int j = find(surface); j >= 0) {
        ++entries_[size_t(j)].references;
        return j;
    }
    entries_.push_back({std::move(analysis), 1});
    return size() - 1;
}

void SurfaceCache::release(const void* surface) {
    const int i = find(surface);
    if (i < 0) return;
    Entry& e = entries_[size_t(i)];
    if (!SURFACE_CHECK(errors_, e.references > 0)) return;
    if (--e.references == 0) entries_.erase(entries_.begin() + i);
}

const SurfaceAnalysis* SurfaceCache::get(const void* surface) const {
    if (!SURFACE_CHECK(errors_, surface != nullptr)) return nullptr;
    const int i = find(surface);
    return i < 0 ? nullptr : entries_[size_t(i)].analysis.get();
}

void SurfaceCache::rebuild(const void* surface, const Builder& build) {
    int i = find(surface);
    if (!SURFACE_CHECK(errors_, i >= 0)) return;
    // The old analysis goes first so that two large ones are never held at
    // once; should the build fail, the entry keeps an empty analysis.
    entries_[size_t(i)].analysis = analyse(surface, [] { return SurfaceAnalysis(); });
    auto analysis = analyse(surface, build);
    // Evaluating the surface may have run other modifiers that use the cache.
    i = find(surface);
    if (i >= 0) entries_[size_t(i)].analysis = std::move(analysis);
}

void SurfaceCache::clear() { std::vector<Entry>().swap(entries_); }

int SurfaceCache::references(const void* surface) const {
    const int i = find(surface);
    return i < 0 ? 0 : entries_[size_t(i)].references;
}
