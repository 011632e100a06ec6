#pragma once
#include "shared/host/Modifier.h"
#include "shared/host/Object.h"

namespace host {
// An object on its way up the pipeline. `owned` is the object the pipeline
// made (a conversion or copy) and must delete; anything else belongs to the
// scene and is copied before a modifier may change it. `valid` collects the
// modifiers' local validities.
//
// A modifier may change one of its own parameters while it runs (a camera
// taken from the active view, say), and the change message comes back to
// the cache that holds this state. While `running`, that message must not
// free the object the modifier is changing: Invalidate then only marks the
// result `stale`, the evaluation finishes with it, and the next one runs
// again.
struct PipelineState {
    ObjectState os;
    Object* owned = nullptr;
    Interval valid = FOREVER;
    bool running = false;
    bool stale = false;

    PipelineState() = default;
    PipelineState(const PipelineState&) = delete;
    PipelineState& operator=(const PipelineState&) = delete;
    ~PipelineState() { Release(); }
    void Release();
    // Forgets the result, or marks it stale while an evaluation fills it.
    void Invalidate();
    // Starts afresh and runs `fill` into the state; answers whether the
    // result may be kept for later evaluations (no change arrived meanwhile).
    template <typename Fill>
    bool Run(Fill&& fill) {
        Invalidate();
        valid = FOREVER;
        stale = false;
        running = true;
        struct Done {
            bool& running;
            ~Done() { running = false; }
        } done{running};
        fill();
        return !stale;
    }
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
