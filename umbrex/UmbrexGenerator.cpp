// The Umbrex generator's sampling: the exclusivity test before the standard
// map's own lookup. The update is in UmbrexUpdate.cpp.
#include "UmbrexGenerator.h"
#include "Umbrex.h"
#include "shared/ClassifyCardelFace.h"
#include "shared/host/INode.h"
#include "shared/host/ShadeContext.h"
#include "umbrex/core/ExclusivityLookup.h"

UmbrexGenerator::UmbrexGenerator(UmbrexType* type, LightObject* light, INode* lightNode, ULONG flags)
    : type_(type), light_(light) {
    // Without a standard type standard_ stays null; Update then returns 0 and the sampling methods
    // answer 1, fully lit.
    if (ShadowType* st = type->StandardType()) standard_ = st->CreateShadowGenerator(light, lightNode, flags);
}

void UmbrexGenerator::DeleteThis() {
    if (standard_) standard_->DeleteThis();
    standard_ = nullptr;
    exclusivity_.free();
    cache_.clear();
    delete this;
}

// Must give the same count that TakenOverNodes put into the node's tag, so both read
// facesPerCardel or FacesPerItem from the object.
int64_t UmbrexGenerator::FacesPerItem(INode* node) {
    Object* obj = node->GetObjectRef();
    if (ICardelsObject* c = GetCardelsObject(obj)) return c->Layout().facesPerCardel;
    if (IArboraObject* a = GetArboraObject(obj)) return a->FacesPerItem();
    return 0;
}

float UmbrexGenerator::Sample(ShadeContext& sc, float x, float y, float z, float xslope, float yslope) {
    if (exclusive_ && exclusivity_.size() > 0) {
        if (INode* node = sc.Node()) {
            const uint32_t tag = node->GetNodeLong();
            // The cheap check of the tag comes first, so that FacesPerItem does not look up the
            // object for a node whose long value cannot be a tag. When the point's own card is
            // what shadows it, the answer is 1 and the standard map is not asked.
            if (mayBeTagged(tag) &&
                litByOwnCard(exclusivity_, x, y, tag, FacesPerItem(node), sc.FaceNumber(), sc.NodeID()))
                return 1.0f;
        }
    }
    return standard_ ? standard_->Sample(sc, x, y, z, xslope, yslope) : 1.0f;
}

float UmbrexGenerator::FiltSample(int x, int y, float z, int level) {
    return standard_ ? standard_->FiltSample(x, y, z, level) : 1.0f;
}

float UmbrexGenerator::LineSample(int x1, int y1, float z1, int x2, int y2, float z2) {
    return standard_ ? standard_->LineSample(x1, y1, z1, x2, y2, z2) : 1.0f;
}

// The standard map's, with the projection the cards were drawn with and
// the exclusivity words, when the last update drew into it.
bool UmbrexGenerator::GetShadowMapInfo(ShadowMapInfo& info) {
    if (!standard_ || !standard_->GetShadowMapInfo(info)) return false;
    if (!drew_) return true;
    info.scale = geometry_.scale;
    info.lightToWorld = lightToWorld_;
    info.worldToLight = worldToLight_;
    // The words are handed out only when they fit the map: a buffer of size 512 goes with a map of
    // 512, but beside a map of 1024 owner is null. It is also null when exclusivity is off.
    info.owner = exclusive_ && exclusivity_.size() == info.size ? exclusivity_.data() : nullptr;
    return true;
}
