#include "ParamBlock.h"
#include "ParamBlockImpl.h"

namespace host {
namespace {
class ParamBlockDesc : public ClassDesc2 {
public:
    int IsPublic() override { return FALSE; }
    void* Create(BOOL) override { return CreateBlankParamBlock(); }
    const TCHAR* ClassName() override { return "ParamBlock2"; }
    SClass_ID SuperClassID() override { return PARAMETER_BLOCK2_CLASS_ID; }
    Class_ID ClassID() override { return Class_ID(PARAMETER_BLOCK2_CLASS_ID, 0); }
    const TCHAR* Category() override { return ""; }
};
}  // namespace

const std::string& LastParamError(IParamBlock2* pb) {
    static const std::string none;
    auto* impl = dynamic_cast<ParamBlock2Impl*>(pb);
    return impl ? impl->Error() : none;
}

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
    default: return true;
    }
}
}  // namespace host
