#include "InstanceCache.h"
#include "NodeOf.h"

namespace {
// The last instance a rendering thread shaded, in the render numbered
// `render` (0: none).
struct LastInstance {
    unsigned long long render = 0;
    miTag instance = miNULLTAG;
    InstanceFacts facts;
};
thread_local LastInstance tLast;

// Looks the facts of the state's instance up and keeps them.
[[gnu::noinline]] const InstanceFacts& LookUp(LastInstance& last, miState* state, unsigned long long render) {
    last.facts.node = nodeOf(state);
    last.facts.source = cardelFaceSourceOf(last.facts.node);
    last.render = render;
    last.instance = state->instance;
    return last.facts;
}
}  // namespace

const InstanceFacts& instanceFactsOf(miState* state) {
    unsigned long long render = 0;
    if (!mi_query(miQ_RENDER_NUMBER, state, miNULLTAG, &render)) render = 0;
    LastInstance& last = tLast;
    if (render != 0 && last.render == render && last.instance == state->instance) return last.facts;
    return LookUp(last, state, render);
}
