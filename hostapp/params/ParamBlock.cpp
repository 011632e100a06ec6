#include "ParamBlock.h"
#include "hostapp/runtime/ClassDirectory.h"
#include "hostapp/runtime/Registry.h"
#include "shared/host/Assert.h"
#include "shared/host/Hold.h"
#include "shared/host/ILoad.h"
#include "shared/host/INode.h"
#include "shared/host/Interface.h"
#include "shared/host/Mtl.h"
#include "shared/host/Object.h"
#include "shared/host/ParamMap2.h"
#include <cmath>
#include <cstdio>
#include <cstring>

namespace host {
namespace {
std::string gLastError;

constexpr USHORT kHeaderChunk = 0x0001;
constexpr USHORT kParamChunk = 0x0002;

const Class_ID kParamBlockClassID{PARAMETER_BLOCK2_CLASS_ID, 0};

PB2Value Lerp(ParamType2 type, const PB2Value& a, const PB2Value& b, float u) {
    PB2Value r = a;
    int bt = base_type(type);
    if (is_float_type(bt)) {
        r.f = a.f + (b.f - a.f) * u;
        r.i = int(r.f);
    } else if (bt == TYPE_INT || bt == TYPE_TIMEVALUE) {
        r.i = int(std::lround(double(a.i) + double(b.i - a.i) * u));
        r.f = float(r.i);
    } else if (bt == TYPE_RGBA || bt == TYPE_POINT3) {
        r.p = a.p + (b.p - a.p) * u;
    }
    return r;  // booleans and strings step
}

struct Entry {
    PB2Value value;
    KeyTrack<PB2Value> track;  // keys only; the constant is `value`
};

struct Slot {
    std::vector<Entry> entries;
};

bool WriteValue(ISave* s, const PB2Value& v) {
    ULONG n;
    int32_t i = v.i;
    float f[4] = {v.f, v.p.x, v.p.y, v.p.z};
    uint32_t len = uint32_t(v.s.size());
    return s->Write(&i, 4, &n) == IO_OK && s->Write(f, 16, &n) == IO_OK && s->Write(&len, 4, &n) == IO_OK &&
           (len == 0 || s->Write(v.s.data(), len, &n) == IO_OK);
}

bool ReadValue(ILoad* l, PB2Value& v) {
    ULONG n;
    int32_t i;
    float f[4];
    uint32_t len;
    if (l->Read(&i, 4, &n) != IO_OK || l->Read(f, 16, &n) != IO_OK || l->Read(&len, 4, &n) != IO_OK) return false;
    if (len > l->CurChunkLength()) return false;
    v.i = i;
    v.f = f[0];
    v.p = {f[1], f[2], f[3]};
    v.s.assign(len, '\0');
    return len == 0 || l->Read(v.s.data(), len, &n) == IO_OK;
}

class ParamBlock2Impl;

// Undo record of one parameter: its whole state before and after.
class ParamRestore : public RestoreObj {
public:
    ParamRestore(ParamBlock2Impl* pb, int index, int tab);
    void Restore(int isUndo) override;
    void Redo() override;
    MSTR Description() override { return "Parameter change"; }

private:
    ParamBlock2Impl* pb_;
    uint64_t serial_;
    int index_, tab_;
    Entry undo_, redo_;
    bool haveRedo_ = false;
};

class ParamBlock2Impl : public IParamBlock2 {
public:
    ParamBlock2Impl(ParamBlockDesc2* desc, ReferenceMaker* owner) : owner_(owner) {
        if (desc) Bind(desc);
    }
    ~ParamBlock2Impl() override {
        for (auto& [id, map] : maps_) (void)map;  // maps are destroyed by whoever opened them
    }

    void Bind(ParamBlockDesc2* desc) {
        desc_ = desc;
        slots_.assign(desc->paramdefs.size(), Slot{});
        for (size_t i = 0; i < slots_.size(); ++i) {
            const ParamDef& d = desc->paramdefs[i];
            int n = is_tab(d.type) ? d.tab_size : 1;
            slots_[i].entries.assign(size_t(std::max(n, 0)), Entry{d.def, {}});
            for (Entry& e : slots_[i].entries) e.value.r = nullptr;
        }
    }

    // ---- identity
    Class_ID ClassID() override { return kParamBlockClassID; }
    void GetClassName(MSTR& s) override { s = "ParamBlock2"; }
    ParamBlockDesc2* GetDesc() override { return desc_; }
    BlockID ID() override { return desc_ ? desc_->ID : BlockID(-1); }
    ReferenceMaker* GetOwner() override {
        if (!owner_ && desc_ && desc_->cd) {
            for (int i = 0; i < NumDependents(); ++i) {
                ReferenceMaker* d = Dependent(i);
                if (d->ClassID() == desc_->cd->ClassID()) return owner_ = d;
            }
        }
        return owner_;
    }
    void SetOwner(ReferenceMaker* o) { owner_ = o; }
    int NumParams() override { return desc_ ? desc_->Count() : 0; }
    ParamID IndextoID(int index) override { return desc_ ? desc_->IndextoID(index) : ParamID(-1); }
    int IDtoIndex(ParamID id) override { return desc_ ? desc_->IDtoIndex(id) : -1; }
    ParamDef& GetParamDef(ParamID id) override {
        static ParamDef none;
        int i = IDtoIndex(id);
        return i < 0 ? none : desc_->paramdefs[size_t(i)];
    }

    // ---- references: own reference values, in parameter and table order
    bool OwnsRef(const ParamDef& d) const { return is_ref_type(d.type) && !(d.flags & (P_OWNERS_REF | P_NO_REF)); }
    int NumRefs() override {
        int n = 0;
        for (size_t i = 0; i < slots_.size(); ++i)
            if (OwnsRef(desc_->paramdefs[i])) n += int(slots_[i].entries.size());
        return n;
    }
    bool Locate(int ref, int& index, int& tab) {
        for (size_t i = 0; i < slots_.size(); ++i) {
            if (!OwnsRef(desc_->paramdefs[i])) continue;
            int n = int(slots_[i].entries.size());
            if (ref < n) {
                index = int(i);
                tab = ref;
                return true;
            }
            ref -= n;
        }
        return false;
    }
    int RefIndex(int index, int tab) {
        int r = 0;
        for (int i = 0; i < index; ++i)
            if (OwnsRef(desc_->paramdefs[size_t(i)])) r += int(slots_[size_t(i)].entries.size());
        return r + tab;
    }
    RefTargetHandle GetReference(int i) override {
        int idx, tab;
        return Locate(i, idx, tab) ? slots_[size_t(idx)].entries[size_t(tab)].value.r : nullptr;
    }
    void SetReference(int i, RefTargetHandle t) override {
        int idx, tab;
        if (Locate(i, idx, tab)) slots_[size_t(idx)].entries[size_t(tab)].value.r = t;
    }
    RefResult NotifyRefChanged(Interval, RefTargetHandle hTarget, PartID&, RefMessage msg) override {
        // Which parameter's target spoke: the owner can refresh its control.
        lastId_ = -1;
        lastTab_ = -1;
        for (int r = 0, n = NumRefs(); r < n; ++r) {
            if (GetReference(r) != hTarget) continue;
            int idx = 0, tab = 0;
            if (!Locate(r, idx, tab)) continue;
            lastId_ = desc_->paramdefs[size_t(idx)].ID;
            lastTab_ = tab;
            if (msg == REFMSG_TARGET_DELETED) slots_[size_t(idx)].entries[size_t(tab)].value.r = nullptr;
        }
        return REF_SUCCEED;
    }

    // ---- values
    Entry* Find(ParamID id, int tab, const ParamDef** def, bool forWrite) {
        int i = IDtoIndex(id);
        if (i < 0) {
            Fail("no parameter with ID " + std::to_string(id));
            return nullptr;
        }
        *def = &desc_->paramdefs[size_t(i)];
        Slot& s = slots_[size_t(i)];
        if (tab < 0 || size_t(tab) >= s.entries.size()) {
            if (forWrite) Fail("index " + std::to_string(tab) + " is outside the table of " +
                               std::to_string(s.entries.size()) + " values");
            return nullptr;
        }
        return &s.entries[size_t(tab)];
    }
    void Fail(const std::string& why) { gLastError = why; }

    bool Animating() {
        Interface* ip = GetCOREInterface();
        return ip && ip->GetAnimateButtonState();
    }

    BOOL SetGeneric(ParamID id, TimeValue t, PB2Value v, int tab, bool isRef) {
        gLastError.clear();
        const ParamDef* d = nullptr;
        Entry* e = Find(id, tab, &d, true);
        if (!e) return FALSE;
        int bt = base_type(d->type);
        if (isRef != is_ref_type(bt)) {
            Fail(isRef ? "expects a value, not an object" : "expects an object");
            return FALSE;
        }
        // The validator judges the value asked for, before any clamping.
        if (d->validator && !d->validator->Validate(v, GetOwner(), id, tab)) {
            Fail("the value was refused");
            return FALSE;
        }
        if (isRef) {
            std::string why;
            if (v.r && !TypeAccepts(d->type, v.r, why)) return Fail(why), FALSE;
            if (v.r && !PassesFilter(*d, v.r, t)) return FALSE;
        } else if (d->has_range) {
            if (is_float_type(bt)) v.f = std::clamp(v.f, d->range_low.f, d->range_high.f);
            else if (bt == TYPE_INT) v.i = std::clamp(v.i, d->range_low.i, d->range_high.i);
        }
        if (is_float_type(bt)) v.i = int(v.f);
        else if (bt == TYPE_INT || bt == TYPE_BOOL || bt == TYPE_TIMEVALUE) {
            if (bt == TYPE_BOOL) v.i = v.i ? 1 : 0;
            v.f = float(v.i);
        }
        int index = IDtoIndex(id);
        ParamRestore* rec = theHold.Holding() ? new ParamRestore(this, index, tab) : nullptr;
        if (isRef) {
            RefResult r;
            if (d->flags & P_OWNERS_REF) {
                ReferenceMaker* o = GetOwner();
                r = o ? o->ReplaceReference(d->refno, v.r) : REF_FAIL;
            } else if (d->flags & P_NO_REF) {
                e->value.r = v.r;
                r = REF_SUCCEED;
            } else {
                r = ReplaceReference(RefIndex(index, tab), v.r);
            }
            if (r != REF_SUCCEED) {
                delete rec;
                Fail("it would make a loop of references (the object depends on it)");
                return FALSE;
            }
        } else if ((d->flags & P_ANIMATABLE) && (Animating() || e->track.Animated())) {
            if (!e->track.Animated() && t != 0) e->track.SetKey(0, e->value);
            e->track.SetKey(t, v);
        } else {
            e->value = v;
        }
        if (rec) theHold.Put(rec);
        if (d->accessor) d->accessor->Set(v, GetOwner(), id, tab, t);
        Changed(id, tab);
        return TRUE;
    }

    bool PassesFilter(const ParamDef& d, ReferenceTarget* r, TimeValue t) {
        if (!d.sclassID && d.classID == Class_ID(0, 0)) return true;
        SClass_ID sc = r->SuperClassID();
        Class_ID cid = r->ClassID();
        if (base_type(d.type) == TYPE_INODE) {
            Object* o = static_cast<INode*>(r)->EvalWorldState(t).obj;
            if (!o) return Fail("the node holds no object"), false;
            sc = o->SuperClassID();
            cid = o->ClassID();
        }
        if (d.sclassID && sc != d.sclassID) {
            char buf[96];
            std::snprintf(buf, sizeof buf, "accepts only objects of super class 0x%X", d.sclassID);
            return Fail(buf), false;
        }
        if (d.classID != Class_ID(0, 0) && cid != d.classID) return Fail("accepts only one class of object"), false;
        return true;
    }

    void Changed(ParamID id, int tab) {
        lastId_ = id;
        lastTab_ = tab;
        NotifyDependents(FOREVER, PART_ALL, REFMSG_CHANGE);
        for (auto& [mid, map] : maps_)
            if (map) map->Invalidate(id);
    }

    BOOL GetGeneric(ParamID id, TimeValue t, PB2Value& out, Interval& valid, int tab) {
        const ParamDef* d = nullptr;
        Entry* e = Find(id, tab, &d, false);
        if (!e) return FALSE;
        if (is_ref_type(d->type) && (d->flags & P_OWNERS_REF)) {
            ReferenceMaker* o = GetOwner();
            out = PB2Value{};
            out.r = o && d->refno >= 0 && d->refno < o->NumRefs() ? o->GetReference(d->refno) : nullptr;
        } else if (e->track.Animated()) {
            ParamType2 type = d->type;
            out = e->track.At(t, valid, [type](const PB2Value& a, const PB2Value& b, float u) {
                return Lerp(type, a, b, u);
            });
        } else {
            out = e->value;
        }
        if (d->accessor) d->accessor->Get(out, GetOwner(), id, tab, t, valid);
        return TRUE;
    }

    template <typename Test>
    BOOL GetChecked(ParamID id, TimeValue t, PB2Value& v, Interval& valid, int tab, Test fits) {
        int i = IDtoIndex(id);
        if (i < 0 || !fits(base_type(desc_->paramdefs[size_t(i)].type))) {
            DbgAssert(!"parameter read with a type that does not fit");
            return FALSE;
        }
        return GetGeneric(id, t, v, valid, tab);
    }
    static bool Numeric(int bt) { return is_float_type(bt) || is_int_type(bt); }
    static bool Triple(int bt) { return bt == TYPE_RGBA || bt == TYPE_POINT3; }

    BOOL SetValue(ParamID id, TimeValue t, float v, int tab) override {
        PB2Value x;
        x.f = v;
        x.i = int(std::lround(v));
        const ParamDef& d = GetParamDef(id);
        if (is_int_type(d.type) && d.type != TYPE_BOOL) x.i = int(v);
        return Numeric(base_type(d.type)) ? SetGeneric(id, t, x, tab, false) : TypeMismatch();
    }
    BOOL SetValue(ParamID id, TimeValue t, int v, int tab) override {
        PB2Value x;
        x.i = v;
        x.f = float(v);
        return Numeric(base_type(GetParamDef(id).type)) ? SetGeneric(id, t, x, tab, false) : TypeMismatch();
    }
    BOOL SetValue(ParamID id, TimeValue t, const Color& v, int tab) override {
        return SetValue(id, t, Point3(v.r, v.g, v.b), tab);
    }
    BOOL SetValue(ParamID id, TimeValue t, const Point3& v, int tab) override {
        PB2Value x;
        x.p = v;
        return Triple(base_type(GetParamDef(id).type)) ? SetGeneric(id, t, x, tab, false) : TypeMismatch();
    }
    BOOL SetValue(ParamID id, TimeValue t, const char* v, int tab) override {
        PB2Value x;
        x.s = v ? v : "";
        int bt = base_type(GetParamDef(id).type);
        return bt == TYPE_STRING || bt == TYPE_FILENAME ? SetGeneric(id, t, x, tab, false) : TypeMismatch();
    }
    BOOL SetValue(ParamID id, TimeValue t, INode* v, int tab) override {
        return SetValue(id, t, static_cast<ReferenceTarget*>(v), tab);
    }
    BOOL SetValue(ParamID id, TimeValue t, Mtl* v, int tab) override {
        return SetValue(id, t, static_cast<ReferenceTarget*>(v), tab);
    }
    BOOL SetValue(ParamID id, TimeValue t, Texmap* v, int tab) override {
        return SetValue(id, t, static_cast<ReferenceTarget*>(v), tab);
    }
    BOOL SetValue(ParamID id, TimeValue t, ReferenceTarget* v, int tab) override {
        PB2Value x;
        x.r = v;
        return SetGeneric(id, t, x, tab, true);
    }
    BOOL TypeMismatch() {
        Fail("the value's type does not fit the parameter");
        return FALSE;
    }

    BOOL GetValue(ParamID id, TimeValue t, float& v, Interval& iv, int tab) override {
        PB2Value x;
        if (!GetChecked(id, t, x, iv, tab, Numeric)) return FALSE;
        v = is_float_type(GetParamDef(id).type) ? x.f : float(x.i);
        return TRUE;
    }
    BOOL GetValue(ParamID id, TimeValue t, int& v, Interval& iv, int tab) override {
        PB2Value x;
        if (!GetChecked(id, t, x, iv, tab, Numeric)) return FALSE;
        v = is_float_type(GetParamDef(id).type) ? int(x.f) : x.i;
        return TRUE;
    }
    BOOL GetValue(ParamID id, TimeValue t, Color& v, Interval& iv, int tab) override {
        PB2Value x;
        if (!GetChecked(id, t, x, iv, tab, Triple)) return FALSE;
        v = Color(x.p.x, x.p.y, x.p.z);
        return TRUE;
    }
    BOOL GetValue(ParamID id, TimeValue t, Point3& v, Interval& iv, int tab) override {
        PB2Value x;
        if (!GetChecked(id, t, x, iv, tab, Triple)) return FALSE;
        v = x.p;
        return TRUE;
    }
    BOOL GetValue(ParamID id, TimeValue t, const char*& v, Interval& iv, int tab) override {
        const ParamDef* d = nullptr;
        Entry* e = Find(id, tab, &d, false);
        int bt = d ? base_type(d->type) : -1;
        if (!e || (bt != TYPE_STRING && bt != TYPE_FILENAME)) return FALSE;
        (void)t;
        (void)iv;
        v = e->value.s.c_str();
        return TRUE;
    }
    template <typename T>
    BOOL GetRef(ParamID id, TimeValue t, T*& v, Interval& iv, int tab) {
        PB2Value x;
        if (!GetChecked(id, t, x, iv, tab, [](int bt) { return is_ref_type(bt); })) return FALSE;
        v = static_cast<T*>(x.r);
        return TRUE;
    }
    BOOL GetValue(ParamID id, TimeValue t, INode*& v, Interval& iv, int tab) override { return GetRef(id, t, v, iv, tab); }
    BOOL GetValue(ParamID id, TimeValue t, Mtl*& v, Interval& iv, int tab) override { return GetRef(id, t, v, iv, tab); }
    BOOL GetValue(ParamID id, TimeValue t, Texmap*& v, Interval& iv, int tab) override { return GetRef(id, t, v, iv, tab); }
    BOOL GetValue(ParamID id, TimeValue t, ReferenceTarget*& v, Interval& iv, int tab) override {
        return GetRef(id, t, v, iv, tab);
    }

    // ---- tables
    int Count(ParamID id) override {
        int i = IDtoIndex(id);
        return i < 0 ? 0 : int(slots_[size_t(i)].entries.size());
    }
    void SetCount(ParamID id, int n) override {
        int i = IDtoIndex(id);
        if (i < 0 || n < 0 || !is_tab(desc_->paramdefs[size_t(i)].type)) return;
        const ParamDef& d = desc_->paramdefs[size_t(i)];
        Slot& s = slots_[size_t(i)];
        while (int(s.entries.size()) > n) {
            if (OwnsRef(d)) DeleteReference(RefIndex(i, int(s.entries.size()) - 1));
            s.entries.pop_back();
        }
        while (int(s.entries.size()) < n) {
            s.entries.push_back(Entry{d.def, {}});
            s.entries.back().value.r = nullptr;
        }
        Changed(id, -1);
    }

    void Reset(ParamID id) override {
        for (size_t i = 0; i < slots_.size(); ++i) {
            const ParamDef& d = desc_->paramdefs[i];
            if (id != -1 && d.ID != id) continue;
            for (int tab = 0; tab < int(slots_[i].entries.size()); ++tab) {
                Entry& e = slots_[i].entries[size_t(tab)];
                e.track.ClearKeys();
                if (is_ref_type(d.type)) {
                    if (OwnsRef(d)) DeleteReference(RefIndex(int(i), tab));
                    else if (d.flags & P_OWNERS_REF && GetOwner()) GetOwner()->DeleteReference(d.refno);
                } else {
                    e.value = d.def;
                }
            }
        }
        Changed(id, -1);
    }
    ParamID LastNotifyParamID() override { return lastId_; }
    int LastNotifyTabIndex() override { return lastTab_; }

    // ---- keys
    int NumKeys(ParamID id, int tab) override {
        const ParamDef* d;
        Entry* e = Find(id, tab, &d, false);
        return e ? int(e->track.Keys().size()) : 0;
    }
    TimeValue GetKeyTime(ParamID id, int key, int tab) override {
        const ParamDef* d;
        Entry* e = Find(id, tab, &d, false);
        if (!e || key < 0 || size_t(key) >= e->track.Keys().size()) return 0;
        return e->track.Keys()[size_t(key)].t;
    }
    void DeleteKeys(ParamID id, int tab) override {
        const ParamDef* d;
        Entry* e = Find(id, tab, &d, false);
        if (!e || !e->track.Animated()) return;
        e->track.ClearKeys();
        Changed(id, tab);
    }
    BOOL SetKey(ParamID id, TimeValue t, const PB2Value& v, int tab) override {
        const ParamDef* d;
        Entry* e = Find(id, tab, &d, true);
        if (!e || !(d->flags & P_ANIMATABLE) || is_ref_type(d->type)) return FALSE;
        if (!e->track.Animated() && t != 0) e->track.SetKey(0, e->value);
        PB2Value x = v;
        if (d->has_range) {
            x.f = std::clamp(x.f, d->range_low.f, d->range_high.f);
            x.i = std::clamp(x.i, d->range_low.i, d->range_high.i);
        }
        e->track.SetKey(t, x);
        Changed(id, tab);
        return TRUE;
    }
    bool IsAnimated(ParamID id, int tab) override {
        const ParamDef* d;
        Entry* e = Find(id, tab, &d, false);
        return e && e->track.Keys().size() > 1;
    }

    IParamMap2* GetMap(int mapID) override {
        for (auto& [id, m] : maps_)
            if (id == mapID) return m;
        return nullptr;
    }
    void SetMap(IParamMap2* map, int mapID) override {
        for (auto& [id, m] : maps_)
            if (id == mapID) {
                m = map;
                return;
            }
        maps_.emplace_back(mapID, map);
    }

    // ---- clone and files
    ReferenceTarget* Clone(RemapDir& remap) override {
        auto* c = new ParamBlock2Impl(desc_, nullptr);
        c->slots_ = slots_;
        for (Slot& s : c->slots_)
            for (Entry& e : s.entries) e.value.r = nullptr;
        for (int r = 0, n = NumRefs(); r < n; ++r)
            if (ReferenceTarget* t = GetReference(r)) c->ReplaceReference(r, remap.CloneRef(t));
        BaseClone(this, c, remap);
        return c;
    }

    int Save(ISave* s) override {
        if (!desc_ || !desc_->cd) return IO_ERROR;
        ULONG n;
        s->BeginChunk(kHeaderChunk);
        int32_t id = desc_->ID;
        uint32_t cls[3] = {desc_->cd->SuperClassID(), desc_->cd->ClassID().PartA(), desc_->cd->ClassID().PartB()};
        s->Write(&id, 4, &n);
        s->Write(cls, 12, &n);
        s->EndChunk();
        for (size_t i = 0; i < slots_.size(); ++i) {
            const ParamDef& d = desc_->paramdefs[i];
            if (d.flags & (P_TRANSIENT | P_OWNERS_REF)) continue;
            s->BeginChunk(kParamChunk);
            int16_t pid = d.ID;
            int32_t type = d.type, count = int32_t(slots_[i].entries.size());
            s->Write(&pid, 2, &n);
            s->Write(&type, 4, &n);
            s->Write(&count, 4, &n);
            if (!is_ref_type(d.type)) {
                for (const Entry& e : slots_[i].entries) {
                    WriteValue(s, e.value);
                    int32_t nk = int32_t(e.track.Keys().size());
                    s->Write(&nk, 4, &n);
                    for (auto& k : e.track.Keys()) {
                        int32_t kt = k.t;
                        s->Write(&kt, 4, &n);
                        WriteValue(s, k.v);
                    }
                }
            }
            s->EndChunk();
        }
        return IO_OK;
    }

    int Load(ILoad* l) override {
        ULONG n;
        IOResult res;
        while ((res = l->OpenChunk()) == IO_OK) {
            if (l->CurChunkID() == kHeaderChunk) {
                int32_t id;
                uint32_t cls[3];
                if (l->Read(&id, 4, &n) != IO_OK || l->Read(cls, 12, &n) != IO_OK) return IO_ERROR;
                auto* cd = dynamic_cast<ClassDesc2*>(FindClass(cls[0], Class_ID(cls[1], cls[2])));
                ParamBlockDesc2* pbd = cd ? cd->GetParamBlockDescByID(BlockID(id)) : nullptr;
                if (!pbd) {
                    Fail("a parameter block of a class or block the host does not know");
                    return IO_ERROR;
                }
                Bind(pbd);
            } else if (l->CurChunkID() == kParamChunk && desc_) {
                if (!LoadParam(l)) return IO_ERROR;
            }
            l->CloseChunk();
        }
        return res == IO_END ? IO_OK : IO_ERROR;
    }

    bool LoadParam(ILoad* l) {
        ULONG n;
        int16_t pid;
        int32_t type, count;
        if (l->Read(&pid, 2, &n) != IO_OK || l->Read(&type, 4, &n) != IO_OK || l->Read(&count, 4, &n) != IO_OK)
            return false;
        int i = IDtoIndex(pid);
        // Parameters this version does not know, or of another type, keep their defaults.
        if (i < 0 || desc_->paramdefs[size_t(i)].type != type) return true;
        const ParamDef& d = desc_->paramdefs[size_t(i)];
        if (count < 0 || ULONG(count) > l->CurChunkLength() + 1 || (!is_tab(d.type) && count != 1)) return false;
        Slot& s = slots_[size_t(i)];
        s.entries.assign(size_t(count), Entry{d.def, {}});
        for (Entry& e : s.entries) e.value.r = nullptr;
        if (is_ref_type(d.type)) return true;
        for (Entry& e : s.entries) {
            int32_t nk;
            if (!ReadValue(l, e.value) || l->Read(&nk, 4, &n) != IO_OK) return false;
            if (nk < 0 || ULONG(nk) > l->CurChunkLength()) return false;
            for (int k = 0; k < nk; ++k) {
                int32_t kt;
                PB2Value v;
                if (l->Read(&kt, 4, &n) != IO_OK || !ReadValue(l, v)) return false;
                e.track.SetKey(kt, v);
            }
        }
        return true;
    }

private:
    friend class ParamRestore;
    ParamBlockDesc2* desc_ = nullptr;
    ReferenceMaker* owner_ = nullptr;
    std::vector<Slot> slots_;
    std::vector<std::pair<int, IParamMap2*>> maps_;
    ParamID lastId_ = -1;
    int lastTab_ = -1;
};

ParamRestore::ParamRestore(ParamBlock2Impl* pb, int index, int tab)
    : pb_(pb), serial_(pb->HostSerial()), index_(index), tab_(tab) {
    undo_ = pb->slots_[size_t(index)].entries[size_t(tab)];
    const ParamDef& d = pb->desc_->paramdefs[size_t(index)];
    if ((d.flags & P_OWNERS_REF) && pb->GetOwner()) undo_.value.r = pb->GetOwner()->GetReference(d.refno);
}

void ParamRestore::Restore(int isUndo) {
    if (!host::IsAlive(pb_, serial_)) return;
    auto& entries = pb_->slots_[size_t(index_)].entries;
    if (size_t(tab_) >= entries.size()) return;
    const ParamDef& d = pb_->desc_->paramdefs[size_t(index_)];
    if (isUndo && !haveRedo_) {
        redo_ = entries[size_t(tab_)];
        if ((d.flags & P_OWNERS_REF) && pb_->GetOwner()) redo_.value.r = pb_->GetOwner()->GetReference(d.refno);
        haveRedo_ = true;
    }
    Entry& e = entries[size_t(tab_)];
    ReferenceTarget* target = undo_.value.r;
    if (is_ref_type(d.type)) {
        if (d.flags & P_OWNERS_REF) {
            if (ReferenceMaker* o = pb_->GetOwner()) o->ReplaceReference(d.refno, target);
        } else if (d.flags & P_NO_REF) {
            e.value.r = target;
        } else {
            pb_->ReplaceReference(pb_->RefIndex(index_, tab_), target);
        }
    } else {
        e = undo_;
    }
    pb_->Changed(d.ID, tab_);
}

void ParamRestore::Redo() {
    if (!haveRedo_) return;
    std::swap(undo_, redo_);
    haveRedo_ = false;
    Restore(FALSE);
    std::swap(undo_, redo_);
    haveRedo_ = true;
}

class ParamBlockDesc : public ClassDesc2 {
public:
    int IsPublic() override { return FALSE; }
    void* Create(BOOL) override { return new ParamBlock2Impl(nullptr, nullptr); }
    const TCHAR* ClassName() override { return "ParamBlock2"; }
    SClass_ID SuperClassID() override { return PARAMETER_BLOCK2_CLASS_ID; }
    Class_ID ClassID() override { return kParamBlockClassID; }
    const TCHAR* Category() override { return ""; }
};
}  // namespace

const std::string& LastParamError() { return gLastError; }

IParamBlock2* CreateParamBlock(ParamBlockDesc2* desc, ReferenceMaker* owner) {
    return new ParamBlock2Impl(desc, owner);
}

IParamBlock2* CreateBlankParamBlock() { return new ParamBlock2Impl(nullptr, nullptr); }

ClassDesc* ParamBlockClassDesc() {
    static ParamBlockDesc d;
    return &d;
}

bool TypeAccepts(ParamType2 type, ReferenceTarget* t, std::string& why) {
    switch (base_type(type)) {
    case TYPE_INODE:
        if (t->SuperClassID() == BASENODE_CLASS_ID) return true;
        why = "expects a node";
        return false;
    case TYPE_MTL:
        if (t->SuperClassID() == MATERIAL_CLASS_ID) return true;
        why = "expects a material";
        return false;
    case TYPE_TEXMAP:
        if (t->SuperClassID() == TEXMAP_CLASS_ID) return true;
        why = "expects a texture map";
        return false;
    default:
        return true;
    }
}
}  // namespace host

// ---- ClassDesc2: automatic blocks

void ClassDesc2::MakeAutoParamBlocks(ReferenceMaker* owner) {
    for (int i = 0, n = NumParamBlockDescs(); i < n; ++i) {
        ParamBlockDesc2* pbd = GetParamBlockDesc(i);
        if (!(pbd->flags & P_AUTO_CONSTRUCT)) continue;
        IParamBlock2* pb = host::CreateParamBlock(pbd, owner);
        if (pbd->ref_no < 0 || owner->ReplaceReference(pbd->ref_no, pb) != REF_SUCCEED) {
            DbgAssert(!"automatic parameter block has no reference slot in its owner");
            pb->DeleteThis();
        }
    }
}
