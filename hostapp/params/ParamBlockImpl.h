#pragma once
#include "KeyTrack.h"
#include "hostapp/runtime/LoadNotes.h"
#include "hostapp/runtime/ReferenceSlotRules.h"
#include "shared/host/ParamBlock2.h"
#include <string>
#include <utility>
#include <vector>

namespace host {
// One value of a parameter (or of one entry of a table parameter): the
// constant in `value`, the keys, if any, in `track`.
struct ParamEntry {
    PB2Value value;
    KeyTrack<PB2Value> track;  // keys only; the constant is `value`
};

// The host's parameter block: per parameter of its descriptor a slot of
// entries (one, or a table's count), the reference values among them held
// as the block's own references in parameter and table order.
class ParamBlock2Impl : public IParamBlock2, public ReferenceSlotRules, public LoadNotes {
public:
    ParamBlock2Impl(ParamBlockDesc2* desc, ReferenceMaker* owner);
    // Gives the block the descriptor's parameters with their defaults.
    void Bind(ParamBlockDesc2* desc);
    // Why the last SetValue failed ("" when it succeeded).
    const std::string& Error() const { return error_; }

    // ---- identity
    Class_ID ClassID() override;
    void GetClassName(MSTR& s) override { s = "ParamBlock2"; }
    ParamBlockDesc2* GetDesc() override { return desc_; }
    BlockID ID() override { return desc_ ? desc_->ID : BlockID(-1); }
    ReferenceMaker* GetOwner() override;
    int NumParams() override { return desc_ ? desc_->Count() : 0; }
    ParamID IndextoID(int index) override { return desc_ ? desc_->IndextoID(index) : ParamID(-1); }
    int IDtoIndex(ParamID id) override { return desc_ ? desc_->IDtoIndex(id) : -1; }
    ParamDef& GetParamDef(ParamID id) override;

    // ---- references
    int NumRefs() override;
    RefTargetHandle GetReference(int i) override;
    void SetReference(int i, RefTargetHandle t) override;
    // A table entry takes what its parameter's type and filter take.
    bool AcceptsReference(int i, ReferenceTarget* target, std::string& accepts) override;
    RefResult NotifyRefChanged(Interval, RefTargetHandle hTarget, PartID&, RefMessage msg) override;

    // ---- values
    BOOL SetValue(ParamID id, TimeValue t, float v, int tab) override;
    BOOL SetValue(ParamID id, TimeValue t, int v, int tab) override;
    BOOL SetValue(ParamID id, TimeValue t, const Color& v, int tab) override;
    BOOL SetValue(ParamID id, TimeValue t, const Point3& v, int tab) override;
    BOOL SetValue(ParamID id, TimeValue t, const char* v, int tab) override;
    BOOL SetValue(ParamID id, TimeValue t, INode* v, int tab) override;
    BOOL SetValue(ParamID id, TimeValue t, Mtl* v, int tab) override;
    BOOL SetValue(ParamID id, TimeValue t, Texmap* v, int tab) override;
    BOOL SetValue(ParamID id, TimeValue t, ReferenceTarget* v, int tab) override;
    BOOL GetValue(ParamID id, TimeValue t, float& v, Interval& iv, int tab) override;
    BOOL GetValue(ParamID id, TimeValue t, int& v, Interval& iv, int tab) override;
    BOOL GetValue(ParamID id, TimeValue t, Color& v, Interval& iv, int tab) override;
    BOOL GetValue(ParamID id, TimeValue t, Point3& v, Interval& iv, int tab) override;
    BOOL GetValue(ParamID id, TimeValue t, const char*& v, Interval& iv, int tab) override;
    BOOL GetValue(ParamID id, TimeValue t, INode*& v, Interval& iv, int tab) override;
    BOOL GetValue(ParamID id, TimeValue t, Mtl*& v, Interval& iv, int tab) override;
    BOOL GetValue(ParamID id, TimeValue t, Texmap*& v, Interval& iv, int tab) override;
    BOOL GetValue(ParamID id, TimeValue t, ReferenceTarget*& v, Interval& iv, int tab) override;

    // ---- tables
    int Count(ParamID id) override;
    void SetCount(ParamID id, int n) override;
    void Reset(ParamID id) override;
    ParamID LastNotifyParamID() override { return lastId_; }
    int LastNotifyTabIndex() override { return lastTab_; }

    // ---- keys
    int NumKeys(ParamID id, int tab) override;
    TimeValue GetKeyTime(ParamID id, int key, int tab) override;
    void DeleteKeys(ParamID id, int tab) override;
    BOOL SetKey(ParamID id, TimeValue t, const PB2Value& v, int tab) override;
    bool IsAnimated(ParamID id, int tab) override;

    // ---- the rollouts that show the block (each destroyed by whoever opened it)
    IParamMap2* GetMap(int mapID) override;
    void SetMap(IParamMap2* map, int mapID) override;

    // ---- clone and files
    ReferenceTarget* Clone(RemapDir& remap) override;
    int Save(ISave* s) override;
    int Load(ILoad* l) override;

    // For the undo record: the entry of parameter `index`, entry `tab`
    // (null when the table no longer has it), its definition, and where a
    // reference value of it lives among the block's references.
    ParamEntry* EntryAt(int index, int tab);
    const ParamDef& DefAt(int index) const { return desc_->paramdefs[size_t(index)]; }
    int RefIndex(int index, int tab);
    // Tells dependents and open rollouts that a parameter changed.
    void Changed(ParamID id, int tab);

private:
    struct Slot {
        std::vector<ParamEntry> entries;
    };

    bool OwnsRef(const ParamDef& d) const { return is_ref_type(d.type) && !(d.flags & (P_OWNERS_REF | P_NO_REF)); }
    bool Locate(int ref, int& index, int& tab);
    ParamEntry* Find(ParamID id, int tab, const ParamDef** def, bool forWrite);
    void Fail(const std::string& why) { error_ = why; }
    BOOL TypeMismatch();
    BOOL SetGeneric(ParamID id, TimeValue t, PB2Value v, int tab, bool isRef);
    bool PassesFilter(const ParamDef& d, ReferenceTarget* r, TimeValue t);
    BOOL GetGeneric(ParamID id, TimeValue t, PB2Value& out, Interval& valid, int tab);
    template <typename Test>
    BOOL GetChecked(ParamID id, TimeValue t, PB2Value& v, Interval& valid, int tab, Test fits);
    template <typename T>
    BOOL GetRef(ParamID id, TimeValue t, T*& v, Interval& iv, int tab);
    bool LoadParam(ILoad* l);
    // A value read from a file, brought within its parameter's range as a
    // change would be (a note says so); a NaN where there is a range
    // becomes the default.
    void TakeLoaded(const ParamDef& d, PB2Value& v, const char* what);
    // "parameter "tesselate" of the Cardels block "genParams"", for notes.
    std::string Where(const ParamDef& d) const;

    ParamBlockDesc2* desc_ = nullptr;
    ReferenceMaker* owner_ = nullptr;
    std::vector<Slot> slots_;
    std::vector<std::pair<int, IParamMap2*>> maps_;
    ParamID lastId_ = -1;
    int lastTab_ = -1;
    std::string error_;
};
}  // namespace host
