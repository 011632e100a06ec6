#pragma once
#include "Reference.h"
#include <initializer_list>

// A plug-in's numbered references kept in a fixed array of N slots, the way
// most plug-in classes hold them: the class answers NumRefs with N,
// GetReference and SetReference from and into the slots (an index outside
// them holds nothing and stores nothing), and fills a copy's slots in Clone.
// The host's bookkeeping stays with the owner's ReplaceReference and
// DeleteAllRefs, which call SetReference in turn.
template <int N>
class RefSlots {
public:
    static constexpr int kCount = N;

    RefTargetHandle Get(int i) const { return i >= 0 && i < N ? slots_[i] : nullptr; }
    void Set(int i, RefTargetHandle target) {
        if (i >= 0 && i < N) slots_[i] = target;
    }
    // Reference i as a T, or null when it holds nothing or something else.
    template <class T>
    T* As(int i) const {
        return dynamic_cast<T*>(Get(i));
    }

    // The copy made by Clone takes a clone of each target held here, made
    // through `remap` so that targets shared here stay shared in the copy:
    // of every slot, or only of the slots listed.
    void CloneInto(ReferenceMaker& copy, RemapDir& remap) const {
        for (int i = 0; i < N; ++i)
            if (slots_[i]) copy.ReplaceReference(i, remap.CloneRef(slots_[i]));
    }
    void CloneInto(ReferenceMaker& copy, RemapDir& remap, std::initializer_list<int> which) const {
        for (int i : which)
            if (RefTargetHandle t = Get(i)) copy.ReplaceReference(i, remap.CloneRef(t));
    }
    // The copy refers to the very targets of the slots listed (picked nodes
    // that the copy looks at too).
    void ShareInto(ReferenceMaker& copy, std::initializer_list<int> which) const {
        for (int i : which)
            if (RefTargetHandle t = Get(i)) copy.ReplaceReference(i, t);
    }

private:
    RefTargetHandle slots_[N] = {};
};
