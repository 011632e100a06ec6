/*
 * Takes the Cardels and Arbora instances that cast the light's shadows out of ordinary shadow
 * casting and gives it back later. The constructor filters the render instances and hands each
 * match to TakeOver, which files it in one of two lists and notes its node as switched off.
 * Restore and RestoreAll work from that note alone, so a repeated call changes nothing.
 */
#include "TakenOverNodes.h"
#include "shared/ClassifyCardelFace.h"
#include "shared/host/ArboraObject.h"
#include "shared/host/INode.h"
#include "shared/host/ParamBlock2.h"
#include "umbrex/core/ExclusivityLookup.h"
#include "umbrex/core/ShadowTakeover.h"
#include <algorithm>

namespace {
// The Arbora plane mode (one plane turned to the camera) that leaves the
// trees to the host.
constexpr int kArboraPlanesLeftAlone = 2;

bool LightAffects(LightObject* light, INode* node) {
    LightExclusions e;
    // Without a light or an exclusion list, e keeps its defaults. FindNode gives a position, so 0
    // already means listed.
    if (ExclList* list = light ? light->GetExclList() : nullptr) {
        e.hasList = true;
        e.include = light->Include() != FALSE;
        e.shadowCast = list->TestFlag(NT_AFFECT_SHADOWCAST) != FALSE;
        e.listsNode = list->FindNode(node) >= 0;
    }
    return lightAffectsNode(e);
}
}  // namespace

TakenOverNodes::TakenOverNodes(TimeValue t, RenderGlobalContext* rgc, LightObject* light) {
    const int n = rgc ? rgc->NumRenderInstances() : 0;
    for (int i = 0; i < n; ++i) {
        RenderInstance* inst = rgc->GetRenderInstance(i);
        INode* node = inst ? inst->GetINode() : nullptr;
        // Only nodes casting now are taken, which is why Restore can set TRUE without remembering
        // an earlier state.
        if (!node || !node->CastShadows() || !LightAffects(light, node)) continue;
        Object* obj = node->GetObjectRef();
        if (ICardelsObject* c = GetCardelsObject(obj)) {
            TakeOver(inst, nodeLongTag(kCardelsNodeTag, c->Layout().facesPerCardel), cardels_);
        } else if (IArboraObject* a = GetArboraObject(obj)) {
            IParamBlock2* main = obj->FindBaseObject()->GetParamBlockByID(kArboraMainBlock);
            if (main && main->GetInt(kArboraPlanes, t) == kArboraPlanesLeftAlone) continue;
            TakeOver(inst, nodeLongTag(kArboraNodeTag, a->FacesPerItem()), arbora_);
        }
    }
}

void TakenOverNodes::TakeOver(RenderInstance* inst, uint32_t tag, std::vector<RenderInstance*>& list) {
    INode* node = inst->GetINode();
    list.push_back(inst);
    node->SetCastShadows(FALSE);
    off_.push_back(node);
    node->SetNodeLong(tag);
}

void TakenOverNodes::Restore(RenderInstance* inst) {
    INode* node = inst->GetINode();
    auto it = std::find(off_.begin(), off_.end(), node);
    if (it == off_.end()) return;
    node->SetCastShadows(TRUE);
    off_.erase(it);
}

void TakenOverNodes::RestoreAll() {
    // The instance lists stay filled, so StandardPass can call this and the cards are still drawn
    // afterwards.
    for (INode* node : off_) node->SetCastShadows(TRUE);
    off_.clear();
}
