#pragma once
#include "shared/host/Modifier.h"
#include "shared/host/Object.h"

namespace host {
// An object on its way up the pipeline. `owned` is the object the pipeline
// made (a conversion or copy) and must delete; anything else belongs to the
// scene and is copied before a modifier may change it. `valid` collects the
// modifiers' local validities.
struct PipelineState {
    ObjectState os;
    Object* owned = nullptr;
    Interval valid = FOREVER;

    PipelineState() = default;
    PipelineState(const PipelineState&) = delete;
    PipelineState& operator=(const PipelineState&) = delete;
    ~PipelineState() { Release(); }
    void Release();
    // Hands the owned object over (the caller deletes it).
    Object* Detach();
    // Validity of the state at t: the object's (channels) and the modifiers'.
    Interval Validity(TimeValue t) const;
};

// Converts the state to the modifier's input type, makes sure the pipeline
// owns what the modifier changes, runs it and narrows the channels it
// changed by its local validity. A modifier whose input cannot be made is
// skipped.
void ApplyModifier(Modifier* mod, ModContext& mc, PipelineState& ps, TimeValue t, INode* node);
}  // namespace host
