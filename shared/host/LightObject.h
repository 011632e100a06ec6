#pragma once
#include "Color.h"
#include "Object.h"
#include <algorithm>
#include <vector>

class ShadowType;
class INode;

// Kinds of lights.
enum LightType { OMNI_LIGHT = 0, SPOT_LIGHT = 1, DIRECT_LIGHT = 2 };

// What a light is at one time. A spot light's cone is given by its hotspot
// and falloff angles (degrees, full cone); a directional light's beam by
// its hotspot and falloff radii (world units), the falloff also being the
// half-width its shadow map covers.
struct LightState {
    LightType type = OMNI_LIGHT;
    Color color{1, 1, 1};
    float intens = 1.0f;  // the multiplier
    float hotsize = 43.0f;
    float fallsize = 45.0f;
    BOOL on = TRUE;
    BOOL shadow = FALSE;  // casts shadows
};

// Flags of an exclusion list: what the list governs.
constexpr ULONG NT_INCLUDE = 1;            // the list names the nodes included, not those excluded
constexpr ULONG NT_AFFECT_ILLUM = 2;       // which nodes the light illuminates
constexpr ULONG NT_AFFECT_SHADOWCAST = 4;  // which nodes cast the light's shadows

// The nodes a light leaves out (or, as an include list, the only nodes it
// takes in), and what for.
class ExclList {
public:
    int Count() const { return int(nodes_.size()); }
    INode* operator[](int i) const { return nodes_[size_t(i)]; }
    // The index of a node in the list, or -1.
    int FindNode(INode* node) const {
        auto it = std::find(nodes_.begin(), nodes_.end(), node);
        return it == nodes_.end() ? -1 : int(it - nodes_.begin());
    }
    BOOL TestFlag(ULONG f) const { return (flags_ & f) != 0; }
    void SetFlag(ULONG f, BOOL on = TRUE) { flags_ = on ? flags_ | f : flags_ & ~f; }
    ULONG Flags() const { return flags_; }
    void SetNodes(std::vector<INode*> nodes) { nodes_ = std::move(nodes); }

private:
    std::vector<INode*> nodes_;
    ULONG flags_ = NT_AFFECT_ILLUM | NT_AFFECT_SHADOWCAST;
};

// Whether a light's exclusion list lets it reach `node` for what `flag`
// governs (NT_AFFECT_ILLUM, NT_AFFECT_SHADOWCAST): no list, or a list
// without the flag, lets every node in.
inline bool ExclListAdmits(const ExclList* list, INode* node, ULONG flag) {
    if (!list || !list->TestFlag(flag)) return true;
    const bool listed = list->FindNode(node) >= 0;
    return list->TestFlag(NT_INCLUDE) ? listed : !listed;
}

// A light: an object a node holds; it shines down the node's -Z axis
// (spot and directional lights) or all around (omni lights).
class HOST_API LightObject : public Object {
public:
    SClass_ID SuperClassID() override { return LIGHT_CLASS_ID; }
    virtual void EvalLightState(TimeValue t, Interval& valid, LightState& ls) = 0;
    // The light's shadow type, which makes its shadow generators at render time.
    virtual ShadowType* GetShadowType() = 0;
    virtual void SetShadowType(ShadowType* st) = 0;
    // The light's exclusion list, or null when it names no node. Read on
    // the main thread (the renderer copies it when a render begins).
    virtual ExclList* GetExclList() { return nullptr; }
    // True when the list is an include list (NT_INCLUDE).
    virtual BOOL Include() { return FALSE; }
};
