/*
 * Holds a value over time in one track and gives controllers their common behaviour: evaluation,
 * edits, key access, cloning and storage. Derived classes supply Make and the key conversions, and
 * build their GetValue and SetValue on ValueAt and SetAt. SetAt puts the undo record, while the
 * IKeyControl calls work on the track's key list by index. Whoever appends keys or changes their
 * times through that interface calls SortKeys afterwards to put them in order.
 */
#pragma once
#include "TrackRestore.h"
#include "hostapp/params/KeyTrack.h"
#include "hostapp/runtime/LoadNotes.h"
#include "hostapp/runtime/TimeRange.h"
#include "shared/host/Control.h"
#include "shared/host/ILoad.h"
#include "shared/host/Interface.h"

namespace host {
// A controller of values V over time, keyed through the key-control
// interface (I_KEYCONTROL) and interpolated linearly between keys (Lerp,
// given for each V). A class of it says how its values read and write, and
// how its keys look to the key-control interface.
template <typename V>
class KeyframeController : public Control, public IKeyControl, public LoadNotes {
public:
    KeyframeController(SClass_ID super, Class_ID id, const char* name, V initial)
        : super_(super), id_(id), name_(name) {
        track_.SetConstant(initial);
    }
    SClass_ID SuperClassID() override { return super_; }
    Class_ID ClassID() override { return id_; }
    void GetClassName(MSTR& s) override { s = name_; }
    RefResult NotifyRefChanged(Interval, RefTargetHandle, PartID&, RefMessage) override { return REF_SUCCEED; }
    // The cast matters: the IKeyControl part lies at its own address inside the object, and a void
    // pointer can't be adjusted later.
    void* GetInterface(ULONG id) override { return id == I_KEYCONTROL ? static_cast<IKeyControl*>(this) : nullptr; }

    V ValueAt(TimeValue t, Interval& valid) const { return track_.At(t, valid, Lerp); }
    // A new value at t: a key when `key`, else as the animate mode says
    // (one undo record).
    void SetAt(TimeValue t, const V& v, bool key) {
        // This must come before the edit, because the record copies the track as it is when
        // constructed.
        if (theHold.Holding()) theHold.Put(new TrackRestore<V>(this));
        if (key) {
            // The first key away from time 0 also pins the old constant at 0, or it would be lost.
            // With constant 5, a key of 9 at tick 100 leaves keys 5 at 0 and 9 at 100, and tick 50
            // reads 7.
            if (!track_.Animated() && t != 0) track_.SetKey(0, track_.Constant());
            track_.SetKey(t, v);
        } else {
            track_.Set(t, v, AnimateOn());
        }
        Changed();
    }
    void Changed() { NotifyDependents(FOREVER, PART_ALL, REFMSG_CHANGE); }

    int NumKeys() override { return int(track_.Keys().size()); }
    // 0 is also a real key time, so it can't be used to tell that i is out of range.
    TimeValue GetKeyTime(int i) override { return i >= 0 && i < NumKeys() ? track_.Keys()[size_t(i)].t : 0; }

    // IKeyControl
    int GetNumKeys() override { return NumKeys(); }
    void SetNumKeys(int n) override {
        if (n < 0) return;
        // Growing from 2 to 5 appends three keys at time 0 holding the constant, for the caller to
        // fill with SetKey; shrinking drops keys from the end.
        track_.Keys().resize(size_t(n), typename KeyTrack<V>::Key{0, track_.Constant()});
        Changed();
    }
    void GetKey(int i, IKey* key) override {
        if (i < 0 || i >= NumKeys() || !key) return;
        ToKey(track_.Keys()[size_t(i)], key);
    }
    void SetKey(int i, IKey* key) override {
        if (i < 0 || i >= NumKeys() || !key) return;
        track_.Keys()[size_t(i)] = FromKey(key);
        Changed();
    }
    int AppendKey(IKey* key) override {
        if (!key) return -1;
        // The key goes last whatever its time, so the returned index holds only until SortKeys
        // moves it.
        track_.Keys().push_back(FromKey(key));
        Changed();
        return NumKeys() - 1;
    }
    void SortKeys() override {
        track_.Sort();
        Changed();
    }
    int GetKeySize() override { return KeySize(); }

    ReferenceTarget* Clone(RemapDir& remap) override {
        auto* c = Make();
        c->track_ = track_;
        BaseClone(this, c, remap);
        return c;
    }
    int Save(ISave* s) override {
        ULONG n;
        s->BeginChunk(kConstChunk);
        s->Write(&track_.Constant(), sizeof(V), &n);
        s->EndChunk();
        for (auto& k : track_.Keys()) {
            s->BeginChunk(kKeyChunk);
            // The time is stored in exactly 4 bytes, as Load reads it, while the value is the raw
            // bytes of V, whose layout is therefore part of the format.
            int32_t t = k.t;
            s->Write(&t, 4, &n);
            s->Write(&k.v, sizeof(V), &n);
            s->EndChunk();
        }
        return IO_OK;
    }
    int Load(ILoad* l) override {
        IOResult r;
        ULONG n;
        while ((r = l->OpenChunk()) == IO_OK) {
            V v{};
            int32_t t = 0;
            if (l->CurChunkID() == kConstChunk) {
                if (l->Read(&v, sizeof(V), &n) != IO_OK) return IO_ERROR;
                track_.SetConstant(v);
            } else if (l->CurChunkID() == kKeyChunk) {
                if (l->Read(&t, 4, &n) != IO_OK || l->Read(&v, sizeof(V), &n) != IO_OK) return IO_ERROR;
                // One key out of range costs only that key and leaves a note; the rest of the
                // track still loads.
                if (TickInRange(t)) track_.SetKey(t, v);
                else Note(std::string("the ") + name_ + " controller has a key at tick " + std::to_string(t) +
                          ", beyond the times the host holds: the key is left out");
            }
            l->CloseChunk();
        }
        return r == IO_END ? IO_OK : IO_ERROR;
    }

protected:
    friend class TrackRestore<V>;
    static constexpr USHORT kConstChunk = 0x0001, kKeyChunk = 0x0002;

    // There is no general body, so each V needs its own specialisation.
    static V Lerp(const V& a, const V& b, float u);
    static bool AnimateOn() {
        Interface* ip = GetCOREInterface();
        return ip && ip->GetAnimateButtonState();
    }
    virtual KeyframeController* Make() = 0;
    virtual void ToKey(const typename KeyTrack<V>::Key& k, IKey* key) = 0;
    virtual typename KeyTrack<V>::Key FromKey(IKey* key) = 0;
    virtual int KeySize() = 0;

    KeyTrack<V> track_;
    SClass_ID super_;
    Class_ID id_;
    // Only the pointer is kept, so the text must outlive the controller, as a string literal does.
    const char* name_;
};

// A full specialisation defined in a header must be inline, or each source file including it would
// define it again.
template <>
inline Point3 KeyframeController<Point3>::Lerp(const Point3& a, const Point3& b, float u) {
    return a + (b - a) * u;
}
}  // namespace host
