/*
 * Gives a shader declaration a host object: the constructor builds a parameter block from the
 * entry's description and holds it as reference 0, and GetInterface hands out the imrShader side
 * of the same object.
 */
#include "MrShaderMap.h"
#include "hostapp/params/ParamBlock.h"

namespace host::mray {
namespace {
const Class_ID kMrShaderMapID{0x6D724D61, 0x70536864};
}

MrShaderMap::MrShaderMap(std::shared_ptr<const ShaderEntry> entry, std::string name)
    : entry_(std::move(entry)), name_(std::move(name)) {
    SetName(name_);
    ReplaceReference(0, CreateParamBlock(entry_->blockDesc.get(), this));
}

MrShaderMap::~MrShaderMap() { DeleteAllRefs(); }

Class_ID MrShaderMap::ClassID() { return kMrShaderMapID; }

BaseInterface* MrShaderMap::GetInterface(Interface_ID id) {
    return id == IMRSHADER_INTERFACE_ID ? static_cast<imrShader*>(this) : Texmap::GetInterface(id);
}

void MrShaderMap::SetReference(int i, RefTargetHandle t) {
    if (i == 0) pblock_ = static_cast<IParamBlock2*>(t);
}

ReferenceTarget* MrShaderMap::Clone(RemapDir& remap) {
    auto* copy = new MrShaderMap(entry_, name_);
    // The constructor gave the copy a fresh block; the remapped clone of this map's block takes
    // its place.
    copy->ReplaceReference(0, remap.CloneRef(pblock_));
    BaseClone(this, copy, remap);
    return copy;
}
}  // namespace host::mray
