#pragma once
#include "shared/host/ClassDesc.h"
#include "shared/host/ParamBlock2.h"

namespace host {
// What a built-in class with one parameter block in reference 0 answers
// about its references, sub-animatables and blocks.
template <class Base>
class SingleBlock : public Base {
public:
    int NumRefs() override { return 1; }
    RefTargetHandle GetReference(int i) override { return i == 0 ? pblock_ : nullptr; }
    void SetReference(int i, RefTargetHandle t) override {
        if (i == 0) pblock_ = static_cast<IParamBlock2*>(t);
    }
    int NumSubs() override { return 1; }
    Animatable* SubAnim(int i) override { return i == 0 ? pblock_ : nullptr; }
    MSTR SubAnimName(int) override { return "Parameters"; }
    int SubNumToRefNum(int i) override { return i == 0 ? 0 : -1; }
    int NumParamBlocks() override { return 1; }
    IParamBlock2* GetParamBlock(int i) override { return i == 0 ? pblock_ : nullptr; }
    IParamBlock2* GetParamBlockByID(BlockID id) override { return id == 0 ? pblock_ : nullptr; }

protected:
    // Gives a new (loading-made) copy the clone of this block and the base data.
    template <class T>
    T* CloneInto(T* copy, RemapDir& remap) {
        copy->ReplaceReference(0, remap.CloneRef(pblock_));
        this->BaseClone(this, copy, remap);
        return copy;
    }
    IParamBlock2* pblock_ = nullptr;
};

// The class descriptor of a built-in class: its identity as data and the
// function that makes an instance.
class BuiltinClassDesc : public ClassDesc2 {
public:
    using Maker = Animatable* (*)(bool loading);
    BuiltinClassDesc(const char* name, const char* internalName, SClass_ID super, Class_ID id, const char* category,
                     HINSTANCE (*module)(), Maker make, bool isPublic = true)
        : name_(name), internal_(internalName), super_(super), id_(id), category_(category), module_(module),
          make_(make), public_(isPublic) {}
    int IsPublic() override { return public_; }
    void* Create(BOOL loading) override { return make_(loading != FALSE); }
    const TCHAR* ClassName() override { return name_; }
    SClass_ID SuperClassID() override { return super_; }
    Class_ID ClassID() override { return id_; }
    const TCHAR* Category() override { return category_; }
    const TCHAR* InternalName() override { return internal_; }
    HINSTANCE HInstance() override { return module_(); }

private:
    const char *name_, *internal_;
    SClass_ID super_;
    Class_ID id_;
    const char* category_;
    HINSTANCE (*module_)();
    Maker make_;
    bool public_;
};
}  // namespace host
