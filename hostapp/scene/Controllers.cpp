#include "Controllers.h"
#include "hostapp/params/KeyTrack.h"
#include "hostapp/runtime/Registry.h"
#include "shared/host/Hold.h"
#include "shared/host/ILoad.h"
#include "shared/host/Interface.h"
#include <cmath>
#include <cstring>

namespace host {
namespace {
constexpr USHORT kConstChunk = 0x0001, kKeyChunk = 0x0002;

bool AnimateOn() {
    Interface* ip = GetCOREInterface();
    return ip && ip->GetAnimateButtonState();
}

Point3 LerpP(const Point3& a, const Point3& b, float u) { return a + (b - a) * u; }

template <typename V>
class KeyframeController;

// Undo record of a keyframe controller: its whole track before and after.
template <typename V>
class TrackRestore : public RestoreObj {
public:
    TrackRestore(KeyframeController<V>* c) : c_(c), serial_(c->HostSerial()), undo_(c->track_) {}
    void Restore(int isUndo) override {
        if (!host::IsAlive(c_, serial_)) return;
        if (isUndo) redo_ = c_->track_;
        c_->track_ = undo_;
        c_->Changed();
    }
    void Redo() override {
        if (!host::IsAlive(c_, serial_)) return;
        c_->track_ = redo_;
        c_->Changed();
    }

private:
    KeyframeController<V>* c_;
    uint64_t serial_;
    KeyTrack<V> undo_, redo_;
};

// A keyframe controller of values V whose keys are of class K.
template <typename V>
class KeyframeController : public Control, public IKeyControl {
public:
    KeyframeController(SClass_ID super, Class_ID id, const char* name, V initial)
        : super_(super), id_(id), name_(name) {
        track_.SetConstant(initial);
    }
    SClass_ID SuperClassID() override { return super_; }
    Class_ID ClassID() override { return id_; }
    void GetClassName(MSTR& s) override { s = name_; }
    RefResult NotifyRefChanged(Interval, RefTargetHandle, PartID&, RefMessage) override { return REF_SUCCEED; }
    void* GetInterface(ULONG id) override { return id == I_KEYCONTROL ? static_cast<IKeyControl*>(this) : nullptr; }

    V ValueAt(TimeValue t, Interval& valid) const { return track_.At(t, valid, Lerp); }
    void SetAt(TimeValue t, const V& v, bool key) {
        if (theHold.Holding()) theHold.Put(new TrackRestore<V>(this));
        if (key) {
            if (!track_.Animated() && t != 0) track_.SetKey(0, track_.Constant());
            track_.SetKey(t, v);
        } else {
            track_.Set(t, v, AnimateOn());
        }
        Changed();
    }
    void Changed() { NotifyDependents(FOREVER, PART_ALL, REFMSG_CHANGE); }

    int NumKeys() override { return int(track_.Keys().size()); }
    TimeValue GetKeyTime(int i) override {
        return i >= 0 && i < NumKeys() ? track_.Keys()[size_t(i)].t : 0;
    }

    // IKeyControl
    int GetNumKeys() override { return NumKeys(); }
    void SetNumKeys(int n) override {
        if (n < 0) return;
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
                track_.SetKey(t, v);
            }
            l->CloseChunk();
        }
        return r == IO_END ? IO_OK : IO_ERROR;
    }

protected:
    friend class TrackRestore<V>;
    static V Lerp(const V& a, const V& b, float u);
    virtual KeyframeController* Make() = 0;
    virtual void ToKey(const typename KeyTrack<V>::Key& k, IKey* key) = 0;
    virtual typename KeyTrack<V>::Key FromKey(IKey* key) = 0;
    virtual int KeySize() = 0;

    KeyTrack<V> track_;
    SClass_ID super_;
    Class_ID id_;
    const char* name_;
};

// What a Bezier scale key holds besides its time. A new key has flat
// (zero) tangents and flags 0; the host interpolates linearly between keys
// and keeps the tangents for whoever reads the keys back.
struct ScaleKeyData {
    ScaleValue val;
    Point3 intan, outtan;
    DWORD flags = 0;
};

// The shorter way round between two orientations, normalised.
Quat Nlerp(const Quat& a, const Quat& b, float u) {
    const float sign = a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w < 0 ? -1.0f : 1.0f;
    Quat q{a.x + (sign * b.x - a.x) * u, a.y + (sign * b.y - a.y) * u, a.z + (sign * b.z - a.z) * u,
           a.w + (sign * b.w - a.w) * u};
    const float len = std::sqrt(q.x * q.x + q.y * q.y + q.z * q.z + q.w * q.w);
    return len > 0 ? Quat(q.x / len, q.y / len, q.z / len, q.w / len) : a;
}

template <>
Point3 KeyframeController<Point3>::Lerp(const Point3& a, const Point3& b, float u) { return LerpP(a, b, u); }
template <>
ScaleKeyData KeyframeController<ScaleKeyData>::Lerp(const ScaleKeyData& a, const ScaleKeyData& b, float u) {
    ScaleKeyData r = a;
    r.val = ScaleValue(LerpP(a.val.s, b.val.s, u), Nlerp(a.val.q, b.val.q, u));
    return r;
}

class PositionController : public KeyframeController<Point3> {
public:
    PositionController() : KeyframeController(CTRL_POSITION_CLASS_ID, BEZIER_POSITION_CLASS_ID, "Bezier Position", {}) {}
    void GetValue(TimeValue t, void* val, Interval& valid, GetSetMethod m) override {
        Point3 p = ValueAt(t, valid);
        if (m == CTRL_RELATIVE) static_cast<Matrix3*>(val)->Translate(p);
        else *static_cast<Point3*>(val) = p;
    }
    void SetValue(TimeValue t, void* val, int, GetSetMethod m) override {
        Interval iv;
        Point3 p = *static_cast<Point3*>(val);
        if (m == CTRL_RELATIVE) p += ValueAt(t, iv);
        SetAt(t, p, false);
    }

protected:
    KeyframeController* Make() override { return new PositionController; }
    void ToKey(const KeyTrack<Point3>::Key& k, IKey* key) override {
        auto* b = static_cast<IBezPoint3Key*>(key);
        b->time = k.t;
        b->val = k.v;
    }
    KeyTrack<Point3>::Key FromKey(IKey* key) override {
        auto* b = static_cast<IBezPoint3Key*>(key);
        return {b->time, b->val};
    }
    int KeySize() override { return sizeof(IBezPoint3Key); }
};

class EulerController : public KeyframeController<Point3> {
public:
    EulerController() : KeyframeController(CTRL_ROTATION_CLASS_ID, EULER_XYZ_CLASS_ID, "Euler XYZ", {}) {}
    void GetValue(TimeValue t, void* val, Interval& valid, GetSetMethod m) override {
        Point3 a = ValueAt(t, valid);
        if (m == CTRL_RELATIVE) {
            Matrix3* mat = static_cast<Matrix3*>(val);
            *mat = EulerMatrix(a) * *mat;
        } else {
            *static_cast<Quat*>(val) = QuatFromMatrix(EulerMatrix(a));
        }
    }
    void SetValue(TimeValue t, void* val, int, GetSetMethod) override {
        Matrix3 m;
        static_cast<Quat*>(val)->MakeMatrix(m);
        SetAt(t, MatrixToEuler(m), false);
    }

protected:
    KeyframeController* Make() override { return new EulerController; }
    void ToKey(const KeyTrack<Point3>::Key& k, IKey* key) override {
        auto* e = static_cast<IEulerKey*>(key);
        e->time = k.t;
        e->val = k.v;
    }
    KeyTrack<Point3>::Key FromKey(IKey* key) override {
        auto* e = static_cast<IEulerKey*>(key);
        return {e->time, e->val};
    }
    int KeySize() override { return sizeof(IEulerKey); }
};

class ScaleController : public KeyframeController<ScaleKeyData> {
public:
    ScaleController()
        : KeyframeController(CTRL_SCALE_CLASS_ID, BEZIER_SCALE_CONTROL_CLASS_ID, "Bezier Scale", ScaleKeyData{}) {}
    void GetValue(TimeValue t, void* val, Interval& valid, GetSetMethod m) override {
        ScaleValue s = ValueAt(t, valid).val;
        if (m == CTRL_RELATIVE) {
            Matrix3* mat = static_cast<Matrix3*>(val);
            *mat = AxisScaleMatrix(s) * *mat;
        } else {
            *static_cast<ScaleValue*>(val) = s;
        }
    }
    void SetValue(TimeValue t, void* val, int, GetSetMethod) override {
        SetScale(t, *static_cast<ScaleValue*>(val), false);
    }
    // A new value at t; a key already there keeps its tangents and flags.
    void SetScale(TimeValue t, const ScaleValue& s, bool key) {
        ScaleKeyData d;
        for (auto& k : track_.Keys())
            if (k.t == t) d = k.v;
        d.val = s;
        SetAt(t, d, key);
    }

protected:
    KeyframeController* Make() override { return new ScaleController; }
    void ToKey(const KeyTrack<ScaleKeyData>::Key& k, IKey* key) override {
        auto* b = static_cast<IBezScaleKey*>(key);
        b->time = k.t;
        b->flags = k.v.flags;
        b->val = k.v.val;
        b->intan = k.v.intan;
        b->outtan = k.v.outtan;
    }
    KeyTrack<ScaleKeyData>::Key FromKey(IKey* key) override {
        auto* b = static_cast<IBezScaleKey*>(key);
        return {b->time, ScaleKeyData{b->val, b->intan, b->outtan, b->flags}};
    }
    int KeySize() override { return sizeof(IBezScaleKey); }
};

// Position, rotation and scale: the node's local transform is S * R * T.
class PRSController : public Control {
public:
    PRSController() = default;
    ~PRSController() override { DeleteAllRefs(); }
    SClass_ID SuperClassID() override { return CTRL_MATRIX3_CLASS_ID; }
    Class_ID ClassID() override { return PRS_CLASS_ID; }
    void GetClassName(MSTR& s) override { s = "Position/Rotation/Scale"; }
    int NumRefs() override { return 3; }
    RefTargetHandle GetReference(int i) override { return i >= 0 && i < 3 ? sub_[i] : nullptr; }
    void SetReference(int i, RefTargetHandle t) override {
        if (i >= 0 && i < 3) sub_[i] = static_cast<Control*>(t);
    }
    int NumSubs() override { return 3; }
    Animatable* SubAnim(int i) override { return GetReference(i); }
    MSTR SubAnimName(int i) override { return i == 0 ? "Position" : i == 1 ? "Rotation" : "Scale"; }
    int SubNumToRefNum(int i) override { return i; }
    RefResult NotifyRefChanged(Interval, RefTargetHandle, PartID& part, RefMessage) override {
        part = PART_TM;
        return REF_SUCCEED;
    }
    Control* GetPositionController() override { return sub_[0]; }
    Control* GetRotationController() override { return sub_[1]; }
    Control* GetScaleController() override { return sub_[2]; }
    BOOL SetPositionController(Control* c) override { return ReplaceReference(0, c) == REF_SUCCEED; }
    BOOL SetRotationController(Control* c) override { return ReplaceReference(1, c) == REF_SUCCEED; }
    BOOL SetScaleController(Control* c) override { return ReplaceReference(2, c) == REF_SUCCEED; }

    void GetValue(TimeValue t, void* val, Interval& valid, GetSetMethod m) override {
        Matrix3 local;
        if (sub_[2]) sub_[2]->GetValue(t, &local, valid, CTRL_RELATIVE);
        if (sub_[1]) sub_[1]->GetValue(t, &local, valid, CTRL_RELATIVE);
        if (sub_[0]) sub_[0]->GetValue(t, &local, valid, CTRL_RELATIVE);
        Matrix3* out = static_cast<Matrix3*>(val);
        *out = m == CTRL_RELATIVE ? local * *out : local;
    }
    // Takes a local transform apart into position, rotation and scale.
    void SetValue(TimeValue t, void* val, int commit, GetSetMethod) override {
        const Matrix3& m = *static_cast<Matrix3*>(val);
        Point3 pos = m.GetTrans();
        Point3 s{m.GetRow(0).Length(), m.GetRow(1).Length(), m.GetRow(2).Length()};
        if (m.Parity()) s.z = -s.z;
        Quat q = QuatFromMatrix(Matrix3(m.GetRow(0) / (s.x ? s.x : 1), m.GetRow(1) / (s.y ? s.y : 1),
                                        m.GetRow(2) / (s.z ? s.z : 1), {}));
        ScaleValue sv(s);
        if (sub_[0]) sub_[0]->SetValue(t, &pos, commit, CTRL_ABSOLUTE);
        if (sub_[1]) sub_[1]->SetValue(t, &q, commit, CTRL_ABSOLUTE);
        if (sub_[2]) sub_[2]->SetValue(t, &sv, commit, CTRL_ABSOLUTE);
    }
    ReferenceTarget* Clone(RemapDir& remap) override {
        auto* c = new PRSController;
        for (int i = 0; i < 3; ++i) c->ReplaceReference(i, remap.CloneRef(sub_[i]));
        BaseClone(this, c, remap);
        return c;
    }

private:
    Control* sub_[3] = {nullptr, nullptr, nullptr};
};

template <typename T>
class SimpleDesc : public ClassDesc2 {
public:
    SimpleDesc(const char* name, SClass_ID super, Class_ID id) : name_(name), super_(super), id_(id) {}
    int IsPublic() override { return TRUE; }
    void* Create(BOOL) override { return new T; }
    const TCHAR* ClassName() override { return name_; }
    SClass_ID SuperClassID() override { return super_; }
    Class_ID ClassID() override { return id_; }
    const TCHAR* Category() override { return "Controllers"; }

private:
    const char* name_;
    SClass_ID super_;
    Class_ID id_;
};

SimpleDesc<PRSController> prsDesc("Position/Rotation/Scale", CTRL_MATRIX3_CLASS_ID, PRS_CLASS_ID);
SimpleDesc<PositionController> posDesc("Bezier Position", CTRL_POSITION_CLASS_ID, BEZIER_POSITION_CLASS_ID);
SimpleDesc<EulerController> eulerDesc("Euler XYZ", CTRL_ROTATION_CLASS_ID, EULER_XYZ_CLASS_ID);
SimpleDesc<ScaleController> scaleDesc("Bezier Scale", CTRL_SCALE_CLASS_ID, BEZIER_SCALE_CONTROL_CLASS_ID);
}  // namespace

Control* CreatePRSController() {
    auto* prs = new PRSController;
    prs->SetPositionController(new PositionController);
    prs->SetRotationController(new EulerController);
    prs->SetScaleController(new ScaleController);
    return prs;
}

std::vector<ClassDesc*> ControllerClassDescs() { return {&prsDesc, &posDesc, &eulerDesc, &scaleDesc}; }

Matrix3 AxisScaleMatrix(const ScaleValue& s) {
    if (s.q.IsIdentity()) return ScaleMatrix(s.s);
    // Into the frame of the scale axes, scaled there, and back.
    Matrix3 axes;
    s.q.MakeMatrix(axes);
    return Inverse(axes) * ScaleMatrix(s.s) * axes;
}

Matrix3 EulerMatrix(const Point3& a) { return RotateXMatrix(a.x) * RotateYMatrix(a.y) * RotateZMatrix(a.z); }

Point3 MatrixToEuler(const Matrix3& m) {
    // Rows of Rx*Ry*Rz: row0 = (cy cz, cy sz, -sy), row1 and row2 carry x.
    Point3 r0 = Normalize(m.GetRow(0)), r1 = Normalize(m.GetRow(1)), r2 = Normalize(m.GetRow(2));
    float sy = std::clamp(-r0.z, -1.0f, 1.0f);
    float y = std::asin(sy);
    float x, z;
    if (std::fabs(sy) < 0.99999f) {
        x = std::atan2(r1.z, r2.z);
        z = std::atan2(r0.y, r0.x);
    } else {
        x = std::atan2(-r2.y, r1.y);
        z = 0;
    }
    return {x, y, z};
}

bool GetEulerAngles(Control* rot, TimeValue t, Point3& angles) {
    auto* e = dynamic_cast<EulerController*>(rot);
    if (!e) return false;
    Interval iv;
    angles = e->ValueAt(t, iv);
    return true;
}

bool SetEulerAngles(Control* rot, TimeValue t, const Point3& angles, bool key) {
    auto* e = dynamic_cast<EulerController*>(rot);
    if (!e) return false;
    e->SetAt(t, angles, key);
    return true;
}

bool SetControllerKey(Control* c, TimeValue t, void* value) {
    if (auto* p = dynamic_cast<PositionController*>(c)) return p->SetAt(t, *static_cast<Point3*>(value), true), true;
    if (auto* e = dynamic_cast<EulerController*>(c)) return e->SetAt(t, *static_cast<Point3*>(value), true), true;
    if (auto* s = dynamic_cast<ScaleController*>(c)) return s->SetScale(t, *static_cast<ScaleValue*>(value), true), true;
    return false;
}
}  // namespace host
