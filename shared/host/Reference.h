#pragma once
#include "Animatable.h"
#include <vector>

class ISave;
class ILoad;
class ReferenceTarget;
class RemapDir;
using RefTargetHandle = ReferenceTarget*;
using RefMakerHandle = class ReferenceMaker*;

// Channels of an object, as bits (channel masks) and as numbers.
using ChannelMask = ULONG;
constexpr ChannelMask TOPO_CHANNEL = 1 << 0;
constexpr ChannelMask GEOM_CHANNEL = 1 << 1;
constexpr ChannelMask TEXMAP_CHANNEL = 1 << 2;
constexpr ChannelMask MTL_CHANNEL = 1 << 3;
constexpr ChannelMask SELECT_CHANNEL = 1 << 4;
constexpr ChannelMask SUBSEL_TYPE_CHANNEL = 1 << 5;
constexpr ChannelMask DISP_ATTRIB_CHANNEL = 1 << 6;
constexpr ChannelMask VERTCOLOR_CHANNEL = 1 << 7;
constexpr ChannelMask GFX_DATA_CHANNEL = 1 << 8;
constexpr ChannelMask EXTENSION_CHANNEL = 1 << 9;
constexpr ChannelMask ALL_CHANNELS = (1 << 10) - 1;
constexpr int TOPO_CHAN_NUM = 0;
constexpr int GEOM_CHAN_NUM = 1;
constexpr int TEXMAP_CHAN_NUM = 2;
constexpr int MTL_CHAN_NUM = 3;
constexpr int SELECT_CHAN_NUM = 4;
constexpr int SUBSEL_TYPE_CHAN_NUM = 5;
constexpr int DISP_ATTRIB_CHAN_NUM = 6;
constexpr int VERT_COLOR_CHAN_NUM = 7;
constexpr int GFX_DATA_CHAN_NUM = 8;
constexpr int EXTENSION_CHAN_NUM = 9;
constexpr int NUM_OBJ_CHANS = 10;

// What part of a target changed: the channel bits plus a few more.
using PartID = ULONG;
constexpr PartID PART_TOPO = TOPO_CHANNEL;
constexpr PartID PART_GEOM = GEOM_CHANNEL;
constexpr PartID PART_TEXMAP = TEXMAP_CHANNEL;
constexpr PartID PART_MTL = MTL_CHANNEL;
constexpr PartID PART_SELECT = SELECT_CHANNEL;
constexpr PartID PART_SUBSEL_TYPE = SUBSEL_TYPE_CHANNEL;
constexpr PartID PART_DISPLAY = DISP_ATTRIB_CHANNEL;
constexpr PartID PART_VERTCOLOR = VERTCOLOR_CHANNEL;
constexpr PartID PART_OBJ = ALL_CHANNELS;
constexpr PartID PART_TM = 1 << 24;
constexpr PartID PART_PUT_IN_FG = 1 << 25;
constexpr PartID PART_ALL = 0x7FFFFFFF;

// Messages that travel from targets to the makers that reference them.
using RefMessage = ULONG;
constexpr RefMessage REFMSG_CHANGE = 0x0021;
constexpr RefMessage REFMSG_TARGET_DELETED = 0x0022;
constexpr RefMessage REFMSG_FLAGDEPENDENTS = 0x0023;
constexpr RefMessage REFMSG_SUBANIM_STRUCTURE_CHANGED = 0x0024;
constexpr RefMessage REFMSG_NODE_NAMECHANGE = 0x0025;
constexpr RefMessage REFMSG_REF_DELETED = 0x0026;
constexpr RefMessage REFMSG_USER = 0x00010000;

using RefResult = int;
constexpr RefResult REF_FAIL = 0;
constexpr RefResult REF_SUCCEED = 1;
constexpr RefResult REF_DONTCARE = 2;
constexpr RefResult REF_STOP = 3;

// Which dependents a notification reaches: every one, or only those of a
// super class.
constexpr SClass_ID NOTIFY_ALL = 0xFFFFFFF0;

// Something that holds numbered references to targets. The host keeps the
// dependency bookkeeping: ReplaceReference records the link on both ends,
// calls SetReference to store the pointer, and releases the old target (a
// target that loses its last reference is deleted unless it is locked).
class HOST_API ReferenceMaker : public Animatable {
public:
    ReferenceMaker() = default;
    ~ReferenceMaker() override;

    SClass_ID SuperClassID() override { return REF_MAKER_CLASS_ID; }

    virtual int NumRefs() { return 0; }
    virtual RefTargetHandle GetReference(int) { return nullptr; }
    // Stores the pointer only; use ReplaceReference to change a reference.
    virtual void SetReference(int, RefTargetHandle) {}

    // Called for every message of a referenced target. Answering REF_SUCCEED
    // lets a propagating message travel on to this maker's own dependents.
    virtual RefResult NotifyRefChanged(Interval changeInt, RefTargetHandle hTarget, PartID& partID,
                                       RefMessage message) = 0;

    // The object's own chunks in a scene file; the host saves the references.
    virtual int Save(ISave*);
    virtual int Load(ILoad*);

    // Makes reference `which` point at newTarget. Fails (REF_FAIL) when that
    // would make a loop of references. With delOld the old target is deleted
    // when this was its last reference.
    RefResult ReplaceReference(int which, RefTargetHandle newTarget, BOOL delOld = TRUE);
    RefResult DeleteReference(int which);
    // Drops every reference.
    RefResult DeleteAllRefs();
    // Whether making this maker reference `target` would close a loop.
    bool WouldLoop(ReferenceTarget* target);

    // Host bookkeeping: the targets this maker holds (with multiplicity).
    const std::vector<ReferenceTarget*>& HeldTargets() const { return held_; }

private:
    friend class ReferenceTarget;
    friend struct RefBookkeeping;
    std::vector<ReferenceTarget*> held_;
};

// Called for every dependent of a target; answer true to stop.
class HOST_API DependentEnumProc {
public:
    virtual ~DependentEnumProc() = default;
    virtual int proc(ReferenceMaker* rmaker) = 0;
};

// Something references can point at. It tells its dependents of changes and
// of its deletion, and can be cloned.
class HOST_API ReferenceTarget : public ReferenceMaker {
public:
    ReferenceTarget() = default;
    ~ReferenceTarget() override;

    // Sends a message to every dependent (or those of one super class).
    // With propagate, each dependent that answers REF_SUCCEED passes the
    // message on to its own dependents; a target already passing a message
    // on ignores it coming back round.
    RefResult NotifyDependents(Interval changeInt, PartID partID, RefMessage message,
                               SClass_ID sclass = NOTIFY_ALL, BOOL propagate = TRUE,
                               RefTargetHandle hTarg = nullptr);

    // A copy of this target; references are cloned through the remap so that
    // targets shared in the original stay shared in the copy.
    virtual ReferenceTarget* Clone(RemapDir& remap);
    // Copies what the host keeps of every target (flags) and records the
    // mapping from -> to in the remap.
    void BaseClone(ReferenceTarget* from, ReferenceTarget* to, RemapDir& remap);

    // Deletes the target as the user deletes it: dependents hear
    // REFMSG_TARGET_DELETED and lose their references to it, it drops its own
    // references, then it is destroyed.
    virtual void DeleteMe();
    // Deletes the target when nothing references it (and it is not locked).
    virtual void MaybeAutoDelete();
    // Whether the host deletes this target when its last reference goes.
    virtual bool AutoDeleteAllowed() { return !TestAFlag(A_LOCK_TARGET); }

    // Calls proc for every dependent; answers true when proc stopped it.
    bool DoEnumDependents(DependentEnumProc* proc);
    int NumDependents() const { return int(dependents_.size()); }
    ReferenceMaker* Dependent(int i) const { return dependents_[size_t(i)]; }
    // Whether the target ever had a dependent (part of the scene's graph).
    bool EverReferenced() const { return everReferenced_; }

private:
    friend class ReferenceMaker;
    friend struct RefBookkeeping;
    std::vector<ReferenceMaker*> dependents_;
    bool everReferenced_ = false;
    bool notifying_ = false;
};

// Maps original targets to their clones during one clone operation.
class HOST_API RemapDir {
public:
    virtual ~RemapDir() = default;
    // The clone of `target` made in this operation, or null.
    virtual ReferenceTarget* FindMapping(ReferenceTarget* target) = 0;
    virtual void AddEntry(ReferenceTarget* original, ReferenceTarget* clone) = 0;
    // The clone of `target`, made on first request; nodes are not cloned
    // (their clone is the node itself) unless the operation clones nodes.
    virtual ReferenceTarget* CloneRef(ReferenceTarget* target) = 0;
};

// Clones a target and everything it references, sharing what is shared.
HOST_API ReferenceTarget* CloneRefHierarchy(ReferenceTarget* target);
