#pragma once
#include "shared/ClassifyCardelFace.h"
#include "shared/mray/ShaderInterface.h"

// What the shaders learn of the instance a sample lies on: the host's node
// (nodeOf) and what classifying its faces reads (cardelFaceSourceOf).
struct InstanceFacts {
    INode* node = nullptr;
    CardelFaceSource source;
};

// The facts of the last instance a rendering thread shaded, in the render
// numbered `render` (0: none).
struct LastInstance {
    unsigned long long render = 0;
    miTag instance = miNULLTAG;
    InstanceFacts facts;
};
extern constinit thread_local LastInstance tLastInstance;

// Looks the facts of the state's instance up and keeps them in `last`.
const InstanceFacts& LookUpInstanceFacts(LastInstance& last, miState* state, unsigned long long render);

// The facts of the state's instance. Within one render (the render number
// the state carries, as miQ_RENDER_NUMBER answers it) neither the
// renderer's database nor the scene changes, so each rendering thread keeps
// the facts of the last instance it shaded and looks them up again only for
// another instance or another render; without a render number (0) they are
// looked up every call.
// The answer belongs to the calling thread and holds until its next call
// here: read what is needed before shading anything further.
inline const InstanceFacts& instanceFactsOf(miState* state) {
    const unsigned long long render = state->render;
    LastInstance& last = tLastInstance;
    if (render != 0 && last.render == render && last.instance == state->instance) return last.facts;
    return LookUpInstanceFacts(last, state, render);
}
