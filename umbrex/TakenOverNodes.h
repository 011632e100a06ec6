#pragma once
#include "shared/host/LightObject.h"
#include "shared/host/RenderGlobalContext.h"
#include <vector>

// The render instances an update takes over from the standard shadow map:
// the Arbora and Cardels nodes that cast the light's shadows. Each has its
// shadow casting switched off, so that the standard map renders everything
// else, and its long value set to its tag, which the lookup reads back.
// Whatever way the update leaves, every node still switched off is switched
// back on when this goes.
class TakenOverNodes {
public:
    TakenOverNodes(TimeValue t, RenderGlobalContext* rgc, LightObject* light);
    ~TakenOverNodes() { RestoreAll(); }
    TakenOverNodes(const TakenOverNodes&) = delete;
    TakenOverNodes& operator=(const TakenOverNodes&) = delete;

    const std::vector<RenderInstance*>& Arbora() const { return arbora_; }
    const std::vector<RenderInstance*>& Cardels() const { return cardels_; }
    bool Empty() const { return arbora_.empty() && cardels_.empty(); }

    // Switches one node's shadow casting back on (its items are drawn).
    void Restore(RenderInstance* inst);
    // Switches every collected node still switched off back on.
    void RestoreAll();

private:
    void TakeOver(RenderInstance* inst, uint32_t tag, std::vector<RenderInstance*>& list);

    std::vector<RenderInstance*> arbora_, cardels_;
    std::vector<INode*> off_;  // the nodes switched off and not yet back on
};
