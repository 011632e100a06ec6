#pragma once
#include "InternalErrors.h"
#include "SurfaceAnalysis.h"
#include <functional>
#include <memory>
#include <vector>

// The analyses of the surfaces in use, one per surface, shared by every
// modifier that picked the same surface and counted by reference. A surface
// is known by an opaque key (its node in the host); entries are searched in
// table order. Used from the host's main thread only. A call that breaks a
// precondition is reported to `errors` and changes nothing.
class SurfaceCache {
public:
    explicit SurfaceCache(InternalErrors& errors) : errors_(errors) {}

    // Makes the analysis of the surface asked for (the shell evaluates the
    // node at the time it was given and calls SurfaceAnalysis::build).
    using Builder = std::function<SurfaceAnalysis()>;

    // One more reference to the surface's analysis, built first when the
    // surface has none. Answers the entry's index, or -1 for a null surface.
    int acquire(const void* surface, const Builder& build);

    // One reference fewer; the last one destroys the analysis and closes the
    // gap in the table. Nothing happens for a surface without an entry.
    void release(const void* surface);

    // The surface's analysis, or null when it has none.
    const SurfaceAnalysis* get(const void* surface) const;

    // Replaces the surface's analysis by a new one; its references stay.
    void rebuild(const void* surface, const Builder& build);

    // Destroys every analysis; the module does this when it unloads.
    void clear();

    int size() const { return int(entries_.size()); }
    // The surface's reference count, 0 when it has no entry.
    int references(const void* surface) const;
    // The entry's index, -1 when the surface has none.
    int find(const void* surface) const;

private:
    struct Entry {
        std::unique_ptr<SurfaceAnalysis> analysis;
        int references = 0;
    };
    InternalErrors& errors_;
    std::vector<Entry> entries_;
};
