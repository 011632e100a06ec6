#include "ParamBlock.h"
#include "ParamBlockImpl.h"
#include "shared/host/INode.h"
#include "shared/host/Mtl.h"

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
    // The class says what it is and the cast proves it: a target that only
    // claims a super class is not taken for something it is not.
    switch (base_type(type)) {
    case TYPE_INODE:
        if (t->SuperClassID() == BASENODE_CLASS_ID && dynamic_cast<INode*>(t)) return true;
        why = "expects a node";
        return false;
    case TYPE_MTL:
        if (t->SuperClassID() == MATERIAL_CLASS_ID && dynamic_cast<Mtl*>(t)) return true;
        why = "expects a material";
        return false;
    case TYPE_TEXMAP:
        if (t->SuperClassID() == TEXMAP_CLASS_ID && dynamic_cast<Texmap*>(t)) return true;
        why = "expects a texture map";
        return false;
    default: return true;
    }
}

bool RefParamAccepts(const ParamDef& d, ReferenceTarget* t, std::string& accepts) {
    const int bt = base_type(d.type);
    accepts = bt == TYPE_INODE ? "a node" : bt == TYPE_MTL ? "a material" : bt == TYPE_TEXMAP ? "a texture map" : "an object";
    std::string why;
    if (!is_ref_type(bt) || !TypeAccepts(d.type, t, why)) return false;
    // A node's filter judges the object the node evaluates to, which a node
    // being read from a file does not have yet; other targets show their class.
    if (bt == TYPE_INODE) return true;
    accepts += std::string(" of the kind \"") + (d.int_name ? d.int_name : "") + "\" takes";
    if (d.sclassID && t->SuperClassID() != d.sclassID) return false;
    return d.classID == Class_ID(0, 0) || t->ClassID() == d.classID;
}
}  // namespace host
