#include "DerivedObjectImpl.h"
#include "Pipeline.h"
#include "hostapp/runtime/ReferenceSlotRules.h"
#include "shared/host/Assert.h"
#include "shared/host/ILoad.h"
#include <memory>

namespace host {
namespace {
constexpr USHORT kModCount = 0x0001;

class DerivedObjectImpl : public IDerivedObject, public ReferenceSlotRules {
public:
    explicit DerivedObjectImpl(Object* base) {
        if (base) ReplaceReference(0, base);
    }
    ~DerivedObjectImpl() override { DeleteAllRefs(); }

    void GetClassName(MSTR& s) override { s = "Modifier Stack"; }
    const TCHAR* GetObjectName() override { return base_ ? base_->GetObjectName() : ""; }

    // References: 0 the base object, 1.. the modifiers from the top down.
    int NumRefs() override { return 1 + int(mods_.size()); }
    RefTargetHandle GetReference(int i) override {
        if (i == 0) return base_;
        return i - 1 < int(mods_.size()) ? mods_[size_t(i - 1)].mod : nullptr;
    }
    void SetReference(int i, RefTargetHandle t) override {
        if (i == 0) base_ = static_cast<Object*>(t);
        else if (i - 1 < int(mods_.size())) mods_[size_t(i - 1)].mod = static_cast<Modifier*>(t);
    }
    bool AcceptsReference(int i, ReferenceTarget* t, std::string& accepts) override {
        return i == 0 ? IsA<Object>(t, 0, "an object", accepts) : IsA<Modifier>(t, OSM_CLASS_ID, "a modifier", accepts);
    }
    RefResult NotifyRefChanged(Interval, RefTargetHandle, PartID&, RefMessage msg) override {
        if (msg == REFMSG_CHANGE || msg == REFMSG_TARGET_DELETED) Invalidate();
        return REF_SUCCEED;
    }

    void AddModifier(Modifier* mod, ModContext* mc, int before) override {
        if (!mod) return;
        before = std::clamp(before, 0, int(mods_.size()));
        // Shift the references below the insertion point down by hand, so
        // the bookkeeping stays with the right slots.
        mods_.insert(mods_.begin() + before, Entry{nullptr, std::unique_ptr<ModContext>(mc ? mc : new ModContext)});
        if (ReplaceReference(1 + before, mod) != REF_SUCCEED) {
            mods_.erase(mods_.begin() + before);
            DbgAssert(!"the modifier depends on its own stack");
            return;
        }
        Invalidate();
        NotifyDependents(FOREVER, PART_ALL, REFMSG_CHANGE);
    }
    void DeleteModifier(int index) override {
        if (index < 0 || index >= int(mods_.size())) return;
        DeleteReference(1 + index);
        mods_.erase(mods_.begin() + index);
        Invalidate();
        NotifyDependents(FOREVER, PART_ALL, REFMSG_CHANGE);
    }
    int NumModifiers() override { return int(mods_.size()); }
    Modifier* GetModifier(int index) override {
        return index >= 0 && index < int(mods_.size()) ? mods_[size_t(index)].mod : nullptr;
    }
    ModContext* GetModContext(int index) override {
        return index >= 0 && index < int(mods_.size()) ? mods_[size_t(index)].mc.get() : nullptr;
    }
    Object* GetObjRef() override { return base_; }
    RefResult ReferenceObject(Object* obj) override {
        RefResult r = ReplaceReference(0, obj);
        Invalidate();
        return r;
    }
    Object* FindBaseObject() override { return base_ ? base_->FindBaseObject() : nullptr; }

    // ---- evaluation: the base object, then the modifiers from the bottom up
    // Evaluated on its own (nodes run their stacks themselves).
    ObjectState Eval(TimeValue t) override {
        // Asked from inside its own evaluation: the state as far as it has come.
        if (cache_.running) return cache_.os;
        if (cacheOk_ && cache_.Validity(t).InInterval(t)) return cache_.os;
        cacheOk_ = false;  // until the run ends: one that throws leaves nothing to keep
        cacheOk_ = cache_.Run([&] { EvaluateStack(this, t, nullptr, cache_); });
        return cache_.os;
    }
    Interval ObjectValidity(TimeValue t) override {
        Eval(t);
        return cache_.Validity(t);
    }
    void Invalidate() {
        cacheOk_ = false;
        cache_.Invalidate();
    }
    void FreeCaches() override { Invalidate(); }

    int CanConvertToType(Class_ID id) override { return base_ && base_->CanConvertToType(id); }
    Object* ConvertToType(TimeValue t, Class_ID id) override {
        ObjectState os = Eval(t);
        if (!os.obj) return nullptr;
        Object* c = os.obj->ConvertToType(t, id);
        // What the stack's cache holds must not be handed out: copy it.
        if (c == os.obj && c == cache_.owned) return static_cast<Object*>(CloneRefHierarchy(c));
        return c;
    }
    SClass_ID SuperClassID() override { return GEN_DERIVOB_CLASS_ID; }

    ReferenceTarget* Clone(RemapDir& remap) override {
        auto* c = new DerivedObjectImpl(nullptr);
        c->ReplaceReference(0, remap.CloneRef(base_));
        for (size_t i = 0; i < mods_.size(); ++i) {
            c->mods_.push_back(Entry{nullptr, std::make_unique<ModContext>(*mods_[i].mc)});
            c->ReplaceReference(int(i) + 1, remap.CloneRef(mods_[i].mod));
        }
        BaseClone(this, c, remap);
        return c;
    }

    int Save(ISave* s) override {
        ULONG n;
        uint32_t count = uint32_t(mods_.size());
        s->BeginChunk(kModCount);
        s->Write(&count, 4, &n);
        s->EndChunk();
        return IO_OK;
    }
    int Load(ILoad* l) override {
        IOResult r;
        while ((r = l->OpenChunk()) == IO_OK) {
            if (l->CurChunkID() == kModCount) {
                ULONG n;
                uint32_t count;
                if (l->Read(&count, 4, &n) != IO_OK || count > 100000) return IO_ERROR;
                mods_.clear();
                for (uint32_t i = 0; i < count; ++i) mods_.push_back(Entry{nullptr, std::make_unique<ModContext>()});
            }
            l->CloseChunk();
        }
        return r == IO_END ? IO_OK : IO_ERROR;
    }

private:
    struct Entry {
        Modifier* mod;
        std::unique_ptr<ModContext> mc;
    };
    Object* base_ = nullptr;
    std::vector<Entry> mods_;
    PipelineState cache_;
    bool cacheOk_ = false;
};

class DerivedDesc : public ClassDesc2 {
public:
    int IsPublic() override { return FALSE; }
    void* Create(BOOL) override { return new DerivedObjectImpl(nullptr); }
    const TCHAR* ClassName() override { return "Modifier Stack"; }
    SClass_ID SuperClassID() override { return GEN_DERIVOB_CLASS_ID; }
    Class_ID ClassID() override { return derivObjClassID; }
    const TCHAR* Category() override { return ""; }
};
}  // namespace

void EvaluateStack(Object* obj, TimeValue t, INode* node, PipelineState& ps) {
    if (!obj) return;
    if (auto* d = dynamic_cast<IDerivedObject*>(obj)) {
        EvaluateStack(d->GetObjRef(), t, node, ps);
        for (int i = d->NumModifiers() - 1; i >= 0; --i)
            if (Modifier* m = d->GetModifier(i)) ApplyModifier(m, *d->GetModContext(i), ps, t, node);
        return;
    }
    ps.os = obj->Eval(t);
}

ClassDesc* DerivedObjectClassDesc() {
    static DerivedDesc d;
    return &d;
}
}  // namespace host

IDerivedObject* CreateDerivedObject(Object* obj) { return new host::DerivedObjectImpl(obj); }
