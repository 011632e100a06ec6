/*
 * Defines directional, spot and omni lights from one template, which differ in their LightKind
 * record: type, names, ID and default cone. A light owns two references, a parameter block and a
 * shadow type object, and EvalLightState turns the block into the state used for lighting. The
 * shadow type can be chosen by name through a parameter; ShadowTypeName checks that name and calls
 * SetShadowType, which swaps the object and also refreshes an open panel. The exclusion list is
 * rebuilt from the parameters whenever it is asked for.
 */
#include "LightObjects.h"
#include "hostapp/runtime/ClassDirectory.h"
#include "hostapp/runtime/ReferenceSlotRules.h"
#include "shared/host/ClassDesc.h"
#include "shared/host/LightObject.h"
#include "shared/host/ParamBlock2.h"
#include "shared/host/ShadowType.h"
#include <cstring>

namespace host {
namespace {
HINSTANCE LightModule() {
    static char module;
    return &module;
}

// These number the parameters in the block. kShadowType is the shadow type's class name, while
// kShadow is the shadow object itself, stored in the light's second reference.
enum { kColor, kMultiplier, kHotspot, kFalloff, kShadows, kShadowType, kShadow, kOn, kExclusions, kInclude,
       kExclusionFlags };
enum { kRefBlock, kRefShadow };

// The records serve as template arguments by reference, so a light's kind is told by the address
// of its record, not by comparing contents.
struct LightKind {
    LightType type;
    const char* name;
    const char* internal;
    Class_ID id;
    float hotspot, falloff;
};
const LightKind kDirectional{DIRECT_LIGHT, "Directional Light", "DirectionalLight", {0x1011, 0}, 100, 102};
const LightKind kSpot{SPOT_LIGHT, "Spot Light", "SpotLight", {0x1012, 0}, 43, 45};
const LightKind kOmni{OMNI_LIGHT, "Omni Light", "OmniLight", {0x1013, 0}, 0, 0};

// Checking the super class matters because callers cast what the class creates straight to
// ShadowType. A null name, an unknown name or a class of another sort gives null.
ClassDesc* ShadowClass(const char* name) {
    ClassDesc* cd = name ? FindClassByName(name) : nullptr;
    return cd && cd->SuperClassID() == SHADOW_TYPE_CLASS_ID ? cd : nullptr;
}

// `shadowType` takes a shadow type's class name; the light then holds a new
// shadow type of that class, and reading the name reports the class held.
class ShadowTypeName : public PBValidator, public PBAccessor {
public:
    BOOL Validate(PB2Value& v) override { return ShadowClass(v.s.c_str()) != nullptr; }
    // The owner is reached through a dynamic cast, as the accessor object is shared by the three
    // kinds of light and keeps no state.
    void Set(PB2Value& v, ReferenceMaker* owner, ParamID, int, TimeValue) override {
        auto* light = dynamic_cast<LightObject*>(owner);
        ClassDesc* cd = ShadowClass(v.s.c_str());
        if (!light || !cd) return;
        MSTR current;
        if (light->GetShadowType()) light->GetShadowType()->GetClassName(current);
        // Naming the class already held changes nothing, so the present shadow object keeps its
        // settings. A light without a shadow type leaves the name empty, and a new object is made.
        if (current == cd->ClassName()) return;
        light->SetShadowType(static_cast<ShadowType*>(cd->Create(FALSE)));
    }
    void Get(PB2Value& v, ReferenceMaker* owner, ParamID, int, TimeValue, Interval&) override {
        auto* light = dynamic_cast<LightObject*>(owner);
        // Without a shadow type, the value passed in stays as it was.
        if (light && light->GetShadowType()) light->GetShadowType()->GetClassName(v.s);
    }
};
ShadowTypeName shadowTypeName;

template <const LightKind& K>
class LightDesc2 : public ClassDesc2 {
public:
    int IsPublic() override { return TRUE; }
    // Defined below the Light template, which has to be complete before it can be created.
    void* Create(BOOL loading) override;
    const TCHAR* ClassName() override { return K.name; }
    SClass_ID SuperClassID() override { return LIGHT_CLASS_ID; }
    Class_ID ClassID() override { return K.id; }
    const TCHAR* Category() override { return "Standard"; }
    const TCHAR* InternalName() override { return K.internal; }
    HINSTANCE HInstance() override { return LightModule(); }
};
// These stand before the parameter blocks because the blocks take their addresses as owners.
LightDesc2<kDirectional> directionalDesc;
LightDesc2<kSpot> spotDesc;
LightDesc2<kOmni> omniDesc;

// One list serves the three kinds; the hotspot and falloff defaults are what differs, for example
// 43 and 45 for a spot light.
std::vector<ParamDef> LightParams(const LightKind& k) {
    return {
        Param(kColor, "color", TYPE_RGBA, P_ANIMATABLE).Default(Color(1, 1, 1)),
        Param(kMultiplier, "multiplier", TYPE_FLOAT, P_ANIMATABLE).Default(1.0f).Range(-1e6f, 1e6f),
        Param(kHotspot, "hotspot", TYPE_FLOAT, P_ANIMATABLE).Default(k.hotspot).Range(0.0f, 1e9f),
        Param(kFalloff, "falloff", TYPE_FLOAT, P_ANIMATABLE).Default(k.falloff).Range(0.0f, 1e9f),
        Param(kShadows, "shadows", TYPE_BOOL).Default(false),
        Param(kShadowType, "shadowType", TYPE_STRING).Default("Shadow Map").Validator(&shadowTypeName)
            .Accessor(&shadowTypeName),
        Param(kShadow, "shadow", TYPE_REFTARG).OwnerRef(kRefShadow).Filter(SHADOW_TYPE_CLASS_ID),
        Param(kOn, "on", TYPE_BOOL).Default(true),
        // The exclusion list: the nodes left out (or, with `exclusionInclude`,
        // the only ones taken in), for illumination (2) and shadow casting (4).
        Param(kExclusions, "exclusionList", TYPE_INODE_TAB),
        Param(kInclude, "exclusionInclude", TYPE_BOOL).Default(false),
        Param(kExclusionFlags, "exclusionFlags", TYPE_INT)
            .Default(int(NT_AFFECT_ILLUM | NT_AFFECT_SHADOWCAST))
            .Range(0, int(NT_AFFECT_ILLUM | NT_AFFECT_SHADOWCAST)),
    };
}
ParamBlockDesc2 directionalParams({.id = 0, .name = "params", .owner = &directionalDesc, .flags = P_AUTO_CONSTRUCT,
                                   .ref = kRefBlock, .rollout = {}},
                                  LightParams(kDirectional));
ParamBlockDesc2 spotParams({.id = 0, .name = "params", .owner = &spotDesc, .flags = P_AUTO_CONSTRUCT,
                            .ref = kRefBlock, .rollout = {}},
                           LightParams(kSpot));
ParamBlockDesc2 omniParams({.id = 0, .name = "params", .owner = &omniDesc, .flags = P_AUTO_CONSTRUCT,
                            .ref = kRefBlock, .rollout = {}},
                           LightParams(kOmni));

template <const LightKind& K>
class Light : public LightObject, public ReferenceSlotRules {
public:
    explicit Light(bool loading) {
        // A loaded light gets both its block and its shadow type from the file, so making them
        // here would create objects only to replace them.
        if (loading) return;
        Desc().MakeAutoParamBlocks(this);
        // If no class of that name is registered yet, the light simply starts without a shadow
        // type.
        if (ClassDesc* cd = ShadowClass("Shadow Map")) SetShadowType(static_cast<ShadowType*>(cd->Create(FALSE)));
    }
    ~Light() override {
        // The dialog was made by the shadow type, so it goes before the reference to that object
        // is dropped.
        CloseShadowRollout();
        DeleteAllRefs();
    }
    static ClassDesc2& Desc() {
        if constexpr (&K == &kDirectional) return directionalDesc;
        else if constexpr (&K == &kSpot) return spotDesc;
        else return omniDesc;
    }

    Class_ID ClassID() override { return K.id; }
    void GetClassName(MSTR& s) override { s = K.name; }
    const TCHAR* GetObjectName() override { return K.name; }
    void InitNodeName(MSTR& s) override {
        s = K.type == DIRECT_LIGHT ? "Direct" : K.type == SPOT_LIGHT ? "Spot" : "Omni";
    }

    int NumRefs() override { return 2; }
    RefTargetHandle GetReference(int i) override {
        if (i == kRefBlock) return pblock_;
        return i == kRefShadow ? shadow_ : nullptr;
    }
    void SetReference(int i, RefTargetHandle t) override {
        if (i == kRefBlock) pblock_ = static_cast<IParamBlock2*>(t);
        if (i == kRefShadow) shadow_ = static_cast<ShadowType*>(t);
    }
    // SetReference casts without checking, so this test is what tells whether an object fits a
    // slot. The first slot takes a block of this very kind of light: a spot light's block does not
    // fit an omni light.
    bool AcceptsReference(int i, ReferenceTarget* t, std::string& accepts) override {
        if (i == kRefShadow) return IsA<ShadowType>(t, SHADOW_TYPE_CLASS_ID, "a shadow type", accepts);
        auto* pb = dynamic_cast<IParamBlock2*>(t);
        accepts = std::string("the parameter block of a ") + K.name;
        return pb && pb->GetDesc() == Desc().GetParamBlockDescByID(0);
    }
    int NumSubs() override { return 2; }
    Animatable* SubAnim(int i) override { return GetReference(i); }
    MSTR SubAnimName(int i) override { return i == 0 ? "Parameters" : "Shadow"; }
    // Sub-animatables and references share their numbering, which is also why SubAnim can pass its
    // index to GetReference.
    int SubNumToRefNum(int i) override { return i; }
    int NumParamBlocks() override { return 1; }
    IParamBlock2* GetParamBlock(int i) override { return i == 0 ? pblock_ : nullptr; }
    IParamBlock2* GetParamBlockByID(BlockID id) override { return id == 0 ? pblock_ : nullptr; }
    RefResult NotifyRefChanged(Interval, RefTargetHandle, PartID&, RefMessage) override { return REF_SUCCEED; }

    ObjectState Eval(TimeValue) override { return ObjectState(this); }
    // Starts from a fresh state, so nothing is left of what the caller had in it. Each value read
    // may narrow the interval passed in, and a light without a block reports its type and
    // otherwise default values.
    void EvalLightState(TimeValue t, Interval& valid, LightState& ls) override {
        ls = LightState();
        ls.type = K.type;
        if (!pblock_) return;
        int shadows = 0, on = 1;
        pblock_->GetValue(kColor, t, ls.color, valid);
        pblock_->GetValue(kMultiplier, t, ls.intens, valid);
        pblock_->GetValue(kHotspot, t, ls.hotsize, valid);
        pblock_->GetValue(kFalloff, t, ls.fallsize, valid);
        pblock_->GetValue(kShadows, t, shadows, valid);
        pblock_->GetValue(kOn, t, on, valid);
        ls.shadow = shadows;
        ls.on = on;
    }
    // Runs the full evaluation for its interval alone, so a parameter added to EvalLightState
    // counts here without further work.
    Interval ObjectValidity(TimeValue t) override {
        Interval v = FOREVER;
        LightState ls;
        EvalLightState(t, v, ls);
        return v;
    }
    ShadowType* GetShadowType() override { return shadow_; }
    // The order matters: the old dialog must go while the shadow type that made it is still held,
    // and a new one can be made only after the new type is in place. Null is accepted and leaves
    // the light without a shadow type or rollout.
    void SetShadowType(ShadowType* st) override {
        // The panel shows the rollout of the type the light holds.
        CloseShadowRollout();
        ReplaceReference(kRefShadow, st);
        if (editIp_) OpenShadowRollout();
    }
    // Returns a pointer to a member that the next call fills again, so it must not be kept or
    // outlive the light. Null means there is no node to list.
    ExclList* GetExclList() override {
        if (!pblock_) return nullptr;
        std::vector<INode*> nodes;
        for (int i = 0, n = pblock_->Count(kExclusions); i < n; ++i) {
            INode* node = nullptr;
            Interval v = FOREVER;
            // Empty entries in the table are skipped, so a list holding nothing else counts as
            // empty.
            if (pblock_->GetValue(kExclusions, 0, node, v, i) && node) nodes.push_back(node);
        }
        if (nodes.empty()) return nullptr;
        exclusions_.SetNodes(std::move(nodes));
        // Both flags are set or cleared on each call because the list object is reused: a value of
        // 2 turns illumination on and shadow casting off, whatever an earlier call left.
        const int flags = pblock_->GetInt(kExclusionFlags, 0);
        exclusions_.SetFlag(NT_AFFECT_ILLUM, (flags & NT_AFFECT_ILLUM) != 0);
        exclusions_.SetFlag(NT_AFFECT_SHADOWCAST, (flags & NT_AFFECT_SHADOWCAST) != 0);
        exclusions_.SetFlag(NT_INCLUDE, Include());
        return &exclusions_;
    }
    BOOL Include() override { return pblock_ && pblock_->GetInt(kInclude, 0) != 0; }

    // The light's panel holds its shadow type's rollout.
    void BeginEditParams(IObjParam* ip, ULONG, Animatable*) override {
        // Remembered so that SetShadowType can open the rollout of a new type while the panel is
        // up.
        editIp_ = ip;
        OpenShadowRollout();
    }
    void EndEditParams(IObjParam*, ULONG, Animatable*) override {
        CloseShadowRollout();
        editIp_ = nullptr;
    }

    ReferenceTarget* Clone(RemapDir& remap) override {
        // Made as if loading, which leaves both slots empty for the clones. Going through remap
        // lets it decide what stands for each referenced object in the copy.
        auto* c = new Light(true);
        c->ReplaceReference(kRefBlock, remap.CloneRef(pblock_));
        c->ReplaceReference(kRefShadow, remap.CloneRef(shadow_));
        BaseClone(this, c, remap);
        return c;
    }

private:
    void OpenShadowRollout() {
        // Does nothing without a shadow type or when a dialog is already open, so there is at most
        // one at a time.
        if (shadow_ && !shadowDlg_) shadowDlg_ = shadow_->CreateShadowParamDlg(editIp_);
    }
    void CloseShadowRollout() {
        // The dialog disposes of itself, and clearing the pointer makes a second close harmless,
        // as when the light is destroyed after its panel was closed.
        if (shadowDlg_) shadowDlg_->DeleteThis();
        shadowDlg_ = nullptr;
    }

    IParamBlock2* pblock_ = nullptr;
    ShadowType* shadow_ = nullptr;
    // Storage for the list GetExclList hands out; the parameter block remains the source of its
    // contents.
    ExclList exclusions_;
    // Null whenever the panel is closed, which SetShadowType uses as its test.
    IObjParam* editIp_ = nullptr;
    ShadowParamDlg* shadowDlg_ = nullptr;
};

template <const LightKind& K>
void* LightDesc2<K>::Create(BOOL loading) {
    return new Light<K>(loading);
}
}  // namespace

// The directory receives the addresses of the descriptors, which are globals and so outlast this
// call.
void RegisterLightObjects() {
    RegisterClass(&directionalDesc, "");
    RegisterClass(&spotDesc, "");
    RegisterClass(&omniDesc, "");
}
}  // namespace host
