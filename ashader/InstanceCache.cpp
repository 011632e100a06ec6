/*
 * Refills a thread's one-entry cache when the inline check in the header finds no match.
 */
#include "InstanceCache.h"
#include "NodeOf.h"

// constinit guarantees constant initialisation, so other files can reach the variable without a
// dynamic-initialisation step.
constinit thread_local LastInstance tLastInstance;

const InstanceFacts& LookUpInstanceFacts(LastInstance& last, miState* state, unsigned long long render) {
    last.facts.node = nodeOf(state);
    // Reads the node stored just above, so the order matters; a null node is kept as an answer
    // like any other.
    last.facts.source = cardelFaceSourceOf(last.facts.node);
    last.render = render;
    last.instance = state->instance;
    return last.facts;
}
