/*
 * Holds the values of a parameter block and serves typed reads, writes, keys, tables and clones of
 * them. slots_ runs parallel to the descriptor's paramdefs, so Bind must set both before a
 * parameter can be found. The SetValue overloads pack their argument into a PB2Value for
 * SetGeneric, which checks it, limits it and stores it as a constant, key or reference. Reads go
 * through GetChecked and GetGeneric, except for strings. The block's own references are numbered
 * by walking the slots in order, and edits end in Changed, which alerts dependents and open
 * rollouts.
 */
#include "ParamBlockImpl.h"
#include "ParamBlock.h"
#include "ParamRange.h"
#include "ParamRestore.h"
#include "hostapp/runtime/ClassDirectory.h"
#include "shared/host/Assert.h"
#include "shared/host/Hold.h"
#include "shared/host/INode.h"
#include "shared/host/Interface.h"
#include "shared/host/Mtl.h"
#include "shared/host/Object.h"
#include "shared/host/ParamMap2.h"
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <memory>

namespace host {
namespace {
// Has to equal what ParamBlockDesc::ClassID returns, since both identify the same class.
const Class_ID kParamBlockClassID{PARAMETER_BLOCK2_CLASS_ID, 0};

// Blends two neighbouring keys at fraction `u`. The result starts as a copy of `a`, so a type
// without a branch holds the earlier key's value until the next key.
PB2Value Lerp(ParamType2 type, const PB2Value& a, const PB2Value& b, float u) {
    PB2Value r = a;
    int bt = base_type(type);
    if (is_float_type(bt)) {
        r.f = a.f + (b.f - a.f) * u;
        r.i = SaturatingInt(r.f);
    } else if (bt == TYPE_INT || bt == TYPE_TIMEVALUE) {
        // Worked in double because the difference of two ints can overflow an int, and a float
        // cannot hold every int exactly. From 0 to 5 at u = 0.5 gives 2.5, which rounds to 3.
        r.i = SaturatingInt(std::round(double(a.i) + (double(b.i) - double(a.i)) * u));
        r.f = float(r.i);
    } else if (bt == TYPE_RGBA || bt == TYPE_POINT3) {
        r.p = a.p + (b.p - a.p) * u;
    }
    return r;  // booleans and strings step
}

bool Numeric(int bt) { return is_float_type(bt) || is_int_type(bt); }
bool Triple(int bt) { return bt == TYPE_RGBA || bt == TYPE_POINT3; }

// Without an interface there is no Animate button, which counts as off.
bool Animating() {
    Interface* ip = GetCOREInterface();
    return ip && ip->GetAnimateButtonState();
}
}  // namespace

// A null descriptor leaves the block without slots until Load binds it; a null owner is looked up
// later by GetOwner.
ParamBlock2Impl::ParamBlock2Impl(ParamBlockDesc2* desc, ReferenceMaker* owner) : owner_(owner) {
    if (desc) Bind(desc);
}

// Drops all entries and keys without going through DeleteReference, so it belongs before any
// target is attached. A table gets tab_size entries, none if that is negative, and any other
// parameter gets one.
void ParamBlock2Impl::Bind(ParamBlockDesc2* desc) {
    desc_ = desc;
    slots_.assign(desc->paramdefs.size(), Slot{});
    for (size_t i = 0; i < slots_.size(); ++i) {
        const ParamDef& d = desc->paramdefs[i];
        int n = is_tab(d.type) ? d.tab_size : 1;
        slots_[i].entries.assign(size_t(std::max(n, 0)), ParamEntry{d.def, {}});
        // A target may only enter through the reference calls, so no pointer is taken over from
        // the default.
        for (ParamEntry& e : slots_[i].entries) e.value.r = nullptr;
    }
}

// ---- identity

Class_ID ParamBlock2Impl::ClassID() { return kParamBlockClassID; }

// Blocks that are loaded or cloned start without an owner. The first dependent whose class ID
// matches the descriptor's class is taken and remembered for later calls.
ReferenceMaker* ParamBlock2Impl::GetOwner() {
    if (!owner_ && desc_ && desc_->cd) {
        for (int i = 0; i < NumDependents(); ++i) {
            ReferenceMaker* d = Dependent(i);
            if (d->ClassID() == desc_->cd->ClassID()) return owner_ = d;
        }
    }
    return owner_;
}

// An unknown ID yields one shared, default-made definition instead of failing. Callers must not
// write to it, as later callers would see the change.
ParamDef& ParamBlock2Impl::GetParamDef(ParamID id) {
    static ParamDef none;
    int i = IDtoIndex(id);
    return i < 0 ? none : desc_->paramdefs[size_t(i)];
}

// ---- references: own reference values, in parameter and table order

int ParamBlock2Impl::NumRefs() {
    // A table of three nodes, a float and a material make 4 references: 0 to 2 are the table, 3 is
    // the material. With no descriptor slots_ is empty, so desc_ is not touched.
    int n = 0;
    for (size_t i = 0; i < slots_.size(); ++i)
        if (OwnsRef(desc_->paramdefs[i])) n += int(slots_[i].entries.size());
    return n;
}

// Turns a reference number into parameter and entry by subtracting the size of each owning slot
// passed. In a block of three nodes, a float and a material, 3 becomes 0 after the table, which
// gives index 2, tab 0.
bool ParamBlock2Impl::Locate(int ref, int& index, int& tab) {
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

// The inverse of Locate: counts the owned entries in the slots before `index`, then adds `tab`.
// The result means something only if the parameter at `index` owns its references.
int ParamBlock2Impl::RefIndex(int index, int tab) {
    int r = 0;
    for (int i = 0; i < index; ++i)
        if (OwnsRef(desc_->paramdefs[size_t(i)])) r += int(slots_[size_t(i)].entries.size());
    return r + tab;
}

RefTargetHandle ParamBlock2Impl::GetReference(int i) {
    int idx, tab;
    return Locate(i, idx, tab) ? slots_[size_t(idx)].entries[size_t(tab)].value.r : nullptr;
}

// Stores the bare pointer and notifies nobody. SetGeneric and Clone go through ReplaceReference
// instead.
void ParamBlock2Impl::SetReference(int i, RefTargetHandle t) {
    int idx, tab;
    if (Locate(i, idx, tab)) slots_[size_t(idx)].entries[size_t(tab)].value.r = t;
}

bool ParamBlock2Impl::AcceptsReference(int i, ReferenceTarget* t, std::string& accepts) {
    int idx, tab;
    if (!desc_ || !Locate(i, idx, tab)) return accepts = "nothing (the block has no such reference)", false;
    return RefParamAccepts(desc_->paramdefs[size_t(idx)], t, accepts);
}

RefResult ParamBlock2Impl::NotifyRefChanged(Interval, RefTargetHandle hTarget, PartID&, RefMessage msg) {
    // Which parameter's target spoke: the owner can refresh its control.
    lastId_ = -1;
    lastTab_ = -1;
    // The search goes on after a match because one target may sit in several entries. A deleted
    // target is cleared from each of them, and the last match is the one reported.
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

ParamEntry* ParamBlock2Impl::Find(ParamID id, int tab, const ParamDef** def, bool forWrite) {
    // An unknown ID records an error for reads too, but a bad table index does so only for writes,
    // so probing past a table's end leaves error_ alone. `def` is set as soon as the ID is known,
    // even if the entry is then missing.
    int i = IDtoIndex(id);
    if (i < 0) {
        Fail("no parameter with ID " + std::to_string(id));
        return nullptr;
    }
    *def = &desc_->paramdefs[size_t(i)];
    Slot& s = slots_[size_t(i)];
    if (tab < 0 || size_t(tab) >= s.entries.size()) {
        if (forWrite)
            Fail("index " + std::to_string(tab) + " is outside the table of " + std::to_string(s.entries.size()) +
                 " values");
        return nullptr;
    }
    // Points into the entries vector, so it is good only until the table is resized.
    return &s.entries[size_t(tab)];
}

ParamEntry* ParamBlock2Impl::EntryAt(int index, int tab) {
    if (index < 0 || size_t(index) >= slots_.size()) return nullptr;
    auto& entries = slots_[size_t(index)].entries;
    return tab >= 0 && size_t(tab) < entries.size() ? &entries[size_t(tab)] : nullptr;
}

BOOL ParamBlock2Impl::TypeMismatch() {
    Fail("the value's type does not fit the parameter");
    return FALSE;
}

BOOL ParamBlock2Impl::SetGeneric(ParamID id, TimeValue t, PB2Value v, int tab, bool isRef) {
    // Cleared first, so that after a success LastParamError gives "" and not an earlier failure.
    error_.clear();
    const ParamDef* d = nullptr;
    ParamEntry* e = Find(id, tab, &d, true);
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
        // A null target skips both the type and the filter test, which is how a reference is
        // emptied.
        if (v.r && !TypeAccepts(d->type, v.r, why)) return Fail(why), FALSE;
        if (v.r && !PassesFilter(*d, v.r, t)) return FALSE;
    } else if (ApplyRange(*d, v) == RangeResult::NotANumber) {
        Fail("the value is not a number (the range is " + RangeText(*d) + ")");
        return FALSE;
    }
    // Keeps the integer and float halves in step, as either may be read later. A boolean set to 7
    // is stored as 1 and 1.0.
    if (is_float_type(bt)) v.i = SaturatingInt(v.f);
    else if (bt == TYPE_INT || bt == TYPE_BOOL || bt == TYPE_TIMEVALUE) {
        if (bt == TYPE_BOOL) v.i = v.i ? 1 : 0;
        v.f = float(v.i);
    }
    int index = IDtoIndex(id);
    // The undo record is made while the old entry is still in place, and only while a hold is
    // open. If the write fails, the unique_ptr discards it.
    std::unique_ptr<ParamRestore> rec = theHold.Holding() ? std::make_unique<ParamRestore>(this, index, tab) : nullptr;
    if (isRef) {
        RefResult r;
        // A reference lives in one of three places: the owner's reference `refno`, a bare pointer
        // in the entry that makes no reference, or the block's own numbered references.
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
            Fail("it would make a loop of references (the object depends on it)");
            return FALSE;
        }
    } else if ((d->flags & P_ANIMATABLE) && (Animating() || e->track.Animated())) {
        // The first key away from tick 0 also pins the old constant at 0. With a constant of 5,
        // setting 9 at tick 160 gives keys (0, 5) and (160, 9), so the change is a motion from the
        // old value.
        if (!e->track.Animated() && t != 0) e->track.SetKey(0, e->value);
        e->track.SetKey(t, v);
    } else {
        e->value = v;
    }
    // Handed over only once the write has succeeded. The accessor then runs before Changed, so
    // that dependents are told after it has done its work.
    if (rec) theHold.Put(rec.release());
    if (d->accessor) d->accessor->Set(v, GetOwner(), id, tab, t);
    Changed(id, tab);
    return TRUE;
}

bool ParamBlock2Impl::PassesFilter(const ParamDef& d, ReferenceTarget* r, TimeValue t) {
    // A zero super class and a zero class ID mean that the parameter has no filter.
    if (!d.sclassID && d.classID == Class_ID(0, 0)) return true;
    ReferenceTarget* what = r;
    std::string holder = "it is ";  // for a node, whose object is what counts: "node Box01 holds "
    if (base_type(d.type) == TYPE_INODE) {
        // TypeAccepts has already proved by dynamic_cast that this is an INode, so PassesFilter
        // must be called after it.
        auto* node = static_cast<INode*>(r);
        const std::string name = std::string("node ") + (node->GetName() ? node->GetName() : "");
        // The filter looks at the object the node evaluates to at time `t`, so the same node can
        // pass at one time and fail at another.
        what = node->EvalWorldState(t).obj;
        if (!what) return Fail(name + " holds no object"), false;
        holder = name + " holds ";
    }
    const SClass_ID sc = what->SuperClassID();
    const Class_ID cid = what->ClassID();
    MSTR className;
    what->GetClassName(className);
    // Named as the user knows them: "accepts only shapes; node Box01 holds a Box (a geometric object)".
    const bool vowel = !className.empty() && std::strchr("AEIOUaeiou", className[0]);
    const std::string found =
        holder + (className.empty() ? SuperClassName(sc, false)
                                    : (vowel ? "an " : "a ") + className + " (" + SuperClassName(sc, false) + ")");
    if (d.sclassID && sc != d.sclassID)
        return Fail("accepts only " + SuperClassName(d.sclassID, true) + "; " + found), false;
    if (d.classID != Class_ID(0, 0) && cid != d.classID) {
        // FindClass needs a super class as well; if the filter names none, the target's own is
        // used. A wanted class that is not found is described in general words.
        ClassDesc* wanted = FindClass(d.sclassID ? d.sclassID : sc, d.classID);
        ClassDesc* got = FindClass(sc, cid);
        std::string why = "accepts only ";
        why += wanted ? std::string(wanted->ClassName()) + " objects" : "one class of object";
        if (got) why += std::string(", not ") + got->ClassName();
        return Fail(why), false;
    }
    return true;
}

void ParamBlock2Impl::Changed(ParamID id, int tab) {
    // Set before the notification, so that a dependent can ask LastNotifyParamID and
    // LastNotifyTabIndex which value changed while it handles the message. A tab of -1 stands for
    // the whole parameter.
    lastId_ = id;
    lastTab_ = tab;
    NotifyDependents(FOREVER, PART_ALL, REFMSG_CHANGE);
    for (auto& [mid, map] : maps_)
        if (map) map->Invalidate(id);
}

// Picks the source of the value: the owner's reference, the keys at `t`, or the constant. Only the
// keys are given `valid` to narrow; the accessor then has the last word on both value and
// interval.
BOOL ParamBlock2Impl::GetGeneric(ParamID id, TimeValue t, PB2Value& out, Interval& valid, int tab) {
    const ParamDef* d = nullptr;
    ParamEntry* e = Find(id, tab, &d, false);
    if (!e) return FALSE;
    if (is_ref_type(d->type) && (d->flags & P_OWNERS_REF)) {
        ReferenceMaker* o = GetOwner();
        out = PB2Value{};
        // Read from the owner each time, so the block's own entry is not consulted. No owner or a
        // `refno` out of range gives null, and the call still succeeds.
        out.r = o && d->refno >= 0 && d->refno < o->NumRefs() ? o->GetReference(d->refno) : nullptr;
    } else if (e->track.Animated()) {
        ParamType2 type = d->type;
        out = e->track.At(t, valid,
                          [type](const PB2Value& a, const PB2Value& b, float u) { return Lerp(type, a, b, u); });
    } else {
        out = e->value;
    }
    if (d->accessor) d->accessor->Get(out, GetOwner(), id, tab, t, valid);
    return TRUE;
}

// `fits` tests the parameter's base type before anything is read. A mismatch asserts and returns
// FALSE with `v` untouched, while an unknown ID takes the same path.
template <typename Test>
BOOL ParamBlock2Impl::GetChecked(ParamID id, TimeValue t, PB2Value& v, Interval& valid, int tab, Test fits) {
    int i = IDtoIndex(id);
    if (i < 0 || !fits(base_type(desc_->paramdefs[size_t(i)].type))) {
        DbgAssert(!"parameter read with a type that does not fit");
        return FALSE;
    }
    return GetGeneric(id, t, v, valid, tab);
}

BOOL ParamBlock2Impl::SetValue(ParamID id, TimeValue t, float v, int tab) {
    PB2Value x;
    x.f = v;
    // Both halves are filled because the parameter's type decides which one counts.
    x.i = SaturatingInt(std::round(v));
    const ParamDef& d = GetParamDef(id);
    // NaN and infinity have no integer to stand for them, so integer parameters refuse them here.
    // For float parameters ApplyRange judges them.
    if (is_int_type(d.type) && !std::isfinite(v)) {
        Fail("the value is not a number");
        return FALSE;
    }
    // A boolean keeps the rounded half, so 0.4 is off and 0.6 is on; other integers are converted
    // from `v` itself.
    if (is_int_type(d.type) && d.type != TYPE_BOOL) x.i = SaturatingInt(v);
    return Numeric(base_type(d.type)) ? SetGeneric(id, t, x, tab, false) : TypeMismatch();
}
BOOL ParamBlock2Impl::SetValue(ParamID id, TimeValue t, int v, int tab) {
    PB2Value x;
    x.i = v;
    x.f = float(v);
    return Numeric(base_type(GetParamDef(id).type)) ? SetGeneric(id, t, x, tab, false) : TypeMismatch();
}
BOOL ParamBlock2Impl::SetValue(ParamID id, TimeValue t, const Color& v, int tab) {
    return SetValue(id, t, Point3(v.r, v.g, v.b), tab);
}
BOOL ParamBlock2Impl::SetValue(ParamID id, TimeValue t, const Point3& v, int tab) {
    PB2Value x;
    x.p = v;
    return Triple(base_type(GetParamDef(id).type)) ? SetGeneric(id, t, x, tab, false) : TypeMismatch();
}
BOOL ParamBlock2Impl::SetValue(ParamID id, TimeValue t, const char* v, int tab) {
    PB2Value x;
    // A null string is stored as an empty one, as std::string cannot be built from null.
    x.s = v ? v : "";
    int bt = base_type(GetParamDef(id).type);
    return bt == TYPE_STRING || bt == TYPE_FILENAME ? SetGeneric(id, t, x, tab, false) : TypeMismatch();
}
BOOL ParamBlock2Impl::SetValue(ParamID id, TimeValue t, INode* v, int tab) {
    // The cast selects the ReferenceTarget overload; without it this function would call itself
    // without end. Whether the target fits is decided by the parameter's type in SetGeneric, not
    // by the overload used.
    return SetValue(id, t, static_cast<ReferenceTarget*>(v), tab);
}
BOOL ParamBlock2Impl::SetValue(ParamID id, TimeValue t, Mtl* v, int tab) {
    return SetValue(id, t, static_cast<ReferenceTarget*>(v), tab);
}
BOOL ParamBlock2Impl::SetValue(ParamID id, TimeValue t, Texmap* v, int tab) {
    return SetValue(id, t, static_cast<ReferenceTarget*>(v), tab);
}
BOOL ParamBlock2Impl::SetValue(ParamID id, TimeValue t, ReferenceTarget* v, int tab) {
    PB2Value x;
    x.r = v;
    return SetGeneric(id, t, x, tab, true);
}

BOOL ParamBlock2Impl::GetValue(ParamID id, TimeValue t, float& v, Interval& iv, int tab) {
    PB2Value x;
    if (!GetChecked(id, t, x, iv, tab, Numeric)) return FALSE;
    // Integer parameters can be read as float and float ones as int, each converted from the half
    // its type uses.
    v = is_float_type(GetParamDef(id).type) ? x.f : float(x.i);
    return TRUE;
}
BOOL ParamBlock2Impl::GetValue(ParamID id, TimeValue t, int& v, Interval& iv, int tab) {
    PB2Value x;
    if (!GetChecked(id, t, x, iv, tab, Numeric)) return FALSE;
    v = is_float_type(GetParamDef(id).type) ? SaturatingInt(x.f) : x.i;
    return TRUE;
}
BOOL ParamBlock2Impl::GetValue(ParamID id, TimeValue t, Color& v, Interval& iv, int tab) {
    PB2Value x;
    if (!GetChecked(id, t, x, iv, tab, Triple)) return FALSE;
    v = Color(x.p.x, x.p.y, x.p.z);
    return TRUE;
}
BOOL ParamBlock2Impl::GetValue(ParamID id, TimeValue t, Point3& v, Interval& iv, int tab) {
    PB2Value x;
    if (!GetChecked(id, t, x, iv, tab, Triple)) return FALSE;
    v = x.p;
    return TRUE;
}
BOOL ParamBlock2Impl::GetValue(ParamID id, TimeValue, const char*& v, Interval&, int tab) {
    const ParamDef* d = nullptr;
    ParamEntry* e = Find(id, tab, &d, false);
    int bt = d ? base_type(d->type) : -1;
    if (!e || (bt != TYPE_STRING && bt != TYPE_FILENAME)) return FALSE;
    // Points into the stored entry, since the copy GetGeneric makes would die on return. The
    // caller must not keep it past the next change of the value or of the table's size.
    v = e->value.s.c_str();
    return TRUE;
}

// TRUE means that the parameter holds references, not that there is a target: `v` is null for an
// empty entry as well as for one of another kind.
template <typename T>
BOOL ParamBlock2Impl::GetRef(ParamID id, TimeValue t, T*& v, Interval& iv, int tab) {
    PB2Value x;
    if (!GetChecked(id, t, x, iv, tab, [](int bt) { return is_ref_type(bt); })) return FALSE;
    // A reference that holds another kind of target answers none.
    v = dynamic_cast<T*>(x.r);
    return TRUE;
}
BOOL ParamBlock2Impl::GetValue(ParamID id, TimeValue t, INode*& v, Interval& iv, int tab) {
    return GetRef(id, t, v, iv, tab);
}
BOOL ParamBlock2Impl::GetValue(ParamID id, TimeValue t, Mtl*& v, Interval& iv, int tab) {
    return GetRef(id, t, v, iv, tab);
}
BOOL ParamBlock2Impl::GetValue(ParamID id, TimeValue t, Texmap*& v, Interval& iv, int tab) {
    return GetRef(id, t, v, iv, tab);
}
BOOL ParamBlock2Impl::GetValue(ParamID id, TimeValue t, ReferenceTarget*& v, Interval& iv, int tab) {
    return GetRef(id, t, v, iv, tab);
}

// ---- tables

int ParamBlock2Impl::Count(ParamID id) {
    int i = IDtoIndex(id);
    return i < 0 ? 0 : int(slots_[size_t(i)].entries.size());
}

void ParamBlock2Impl::SetCount(ParamID id, int n) {
    int i = IDtoIndex(id);
    if (i < 0 || n < 0 || !is_tab(desc_->paramdefs[size_t(i)].type)) return;
    const ParamDef& d = desc_->paramdefs[size_t(i)];
    Slot& s = slots_[size_t(i)];
    while (int(s.entries.size()) > n) {
        // The reference is released while its entry still exists, because the numbering counts
        // entries. Going from 3 to 1 removes entry 2, then entry 1, so the numbers of those before
        // them hold.
        if (OwnsRef(d)) DeleteReference(RefIndex(i, int(s.entries.size()) - 1));
        s.entries.pop_back();
    }
    while (int(s.entries.size()) < n) {
        s.entries.push_back(ParamEntry{d.def, {}});
        s.entries.back().value.r = nullptr;
    }
    Changed(id, -1);
}

// An ID of -1 resets every parameter. Tables keep their present size; each value entry goes back
// to the default.
void ParamBlock2Impl::Reset(ParamID id) {
    for (size_t i = 0; i < slots_.size(); ++i) {
        const ParamDef& d = desc_->paramdefs[i];
        if (id != -1 && d.ID != id) continue;
        for (int tab = 0; tab < int(slots_[i].entries.size()); ++tab) {
            ParamEntry& e = slots_[i].entries[size_t(tab)];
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

// ---- keys

int ParamBlock2Impl::NumKeys(ParamID id, int tab) {
    const ParamDef* d;
    ParamEntry* e = Find(id, tab, &d, false);
    return e ? int(e->track.Keys().size()) : 0;
}

TimeValue ParamBlock2Impl::GetKeyTime(ParamID id, int key, int tab) {
    const ParamDef* d;
    ParamEntry* e = Find(id, tab, &d, false);
    // 0 is also a valid key time, so callers should check the key number against NumKeys first.
    if (!e || key < 0 || size_t(key) >= e->track.Keys().size()) return 0;
    return e->track.Keys()[size_t(key)].t;
}

void ParamBlock2Impl::DeleteKeys(ParamID id, int tab) {
    const ParamDef* d;
    ParamEntry* e = Find(id, tab, &d, false);
    if (!e || !e->track.Animated()) return;
    // The constant in `value` was not changed by keying, so it is what reads return from here on.
    e->track.ClearKeys();
    Changed(id, tab);
}

// Sets a key whatever the Animate button says, but only on animatable value parameters. It pins
// the constant at tick 0 in the same way as SetGeneric.
BOOL ParamBlock2Impl::SetKey(ParamID id, TimeValue t, const PB2Value& v, int tab) {
    const ParamDef* d;
    ParamEntry* e = Find(id, tab, &d, true);
    if (!e || !(d->flags & P_ANIMATABLE) || is_ref_type(d->type)) return FALSE;
    PB2Value x = v;
    if (ApplyRange(*d, x) == RangeResult::NotANumber) return FALSE;
    if (!e->track.Animated() && t != 0) e->track.SetKey(0, e->value);
    e->track.SetKey(t, x);
    Changed(id, tab);
    return TRUE;
}

bool ParamBlock2Impl::IsAnimated(ParamID id, int tab) {
    const ParamDef* d;
    ParamEntry* e = Find(id, tab, &d, false);
    // One key alone gives the same value at all times, so animation needs at least two.
    return e && e->track.Keys().size() > 1;
}

// ---- rollouts

IParamMap2* ParamBlock2Impl::GetMap(int mapID) {
    for (auto& [id, m] : maps_)
        if (id == mapID) return m;
    return nullptr;
}

void ParamBlock2Impl::SetMap(IParamMap2* map, int mapID) {
    // Each map ID has one entry at most. Setting null keeps the pair with no map, which Changed
    // then skips.
    for (auto& [id, m] : maps_)
        if (id == mapID) {
            m = map;
            return;
        }
    maps_.emplace_back(mapID, map);
}

// ---- clone

ReferenceTarget* ParamBlock2Impl::Clone(RemapDir& remap) {
    auto* c = new ParamBlock2Impl(desc_, nullptr);
    // Copies values, keys and table sizes, so that reference numbers mean the same in both blocks.
    c->slots_ = slots_;
    // The copied pointers are cleared before ReplaceReference runs, as the clone has not made
    // those references itself. Each target then comes from `remap`, so links follow the cloned
    // scene.
    for (Slot& s : c->slots_)
        for (ParamEntry& e : s.entries) e.value.r = nullptr;
    for (int r = 0, n = NumRefs(); r < n; ++r)
        if (ReferenceTarget* t = GetReference(r)) c->ReplaceReference(r, remap.CloneRef(t));
    BaseClone(this, c, remap);
    return c;
}
}  // namespace host
