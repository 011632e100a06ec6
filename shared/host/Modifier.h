#pragma once
#include "BaseObject.h"
#include "ObjectState.h"

// Data a modifier keeps per object it is applied to.
class HOST_API LocalModData {
public:
    virtual ~LocalModData() = default;
    virtual LocalModData* Clone() = 0;
};

// The context of one application of a modifier: the modifier's gizmo
// transform and box (object space) and its local data. Owns what it holds.
class HOST_API ModContext {
public:
    Matrix3* tm = nullptr;
    Box3* box = nullptr;
    LocalModData* localData = nullptr;

    ModContext() = default;
    ModContext(const ModContext& o);
    ModContext& operator=(const ModContext&) = delete;
    ~ModContext();
};

// Changes an object on its way through the pipeline. The host converts the
// object to InputType() first; ModifyObject changes os->obj in place and
// narrows the validity of the channels it touches.
class HOST_API Modifier : public BaseObject {
public:
    SClass_ID SuperClassID() override { return OSM_CLASS_ID; }

    virtual Interval LocalValidity(TimeValue) { return FOREVER; }
    virtual ChannelMask ChannelsUsed() = 0;
    virtual ChannelMask ChannelsChanged() = 0;
    virtual void ModifyObject(TimeValue t, ModContext& mc, ObjectState* os, INode* node) = 0;
    virtual Class_ID InputType() = 0;
    virtual BOOL DependOnTopology(ModContext&) { return FALSE; }
    virtual void NotifyInputChanged(Interval, PartID, RefMessage, ModContext*) {}

    bool IsEnabled() const { return enabled_; }
    void EnableMod() { enabled_ = true; }
    void DisableMod() { enabled_ = false; }

private:
    bool enabled_ = true;
};

// A modifier bound to a node: it receives the object together with the
// transform from the object's space to world space (os->tm).
class HOST_API WSModifier : public Modifier {
public:
    SClass_ID SuperClassID() override { return WSM_CLASS_ID; }
};
