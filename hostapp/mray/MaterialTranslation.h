#pragma once
#include "ShaderCalls.h"
#include "shared/host/MrShaderTranslation.h"
#include <cstdint>
#include <deque>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

class Mtl;
class Texmap;

namespace host::mray {
// What renders a material: the shader of its surface and the shader its
// shadow rays run. Either may be missing (black and opaque, a blocked light).
struct Phenomenon {
    const ShaderCall* surface = nullptr;
    const ShaderCall* shadow = nullptr;
};

// The phenomena of a node's material: one, or for a multi/sub-object
// material one per slot, chosen by the face's material index (modulo the
// number of slots, as the host's own renderer does).
struct MaterialPhenomena {
    Phenomenon single;
    std::vector<Phenomenon> slots;
    const Phenomenon& ForMaterialIndex(int matID) const {
        return slots.empty() ? single : slots[size_t(matID) % slots.size()];
    }
};

// The host's translation of the scene's materials for one render, on the
// main thread before the rendering threads start:
// - a material that offers its own translation (imrMaterialPhenomenonTranslation)
//   is asked for its phenomenon (GetMRShader, with this object as the
//   shader-creation service) and to set its parameters (TranslateParameters);
//   its "surface" and "shadow" shaders are run, their connected parameters
//   with them, host maps connected to colour and scalar parameters evaluated
//   as shaders;
// - every other material (the standard material, as any host material)
//   becomes the default phenomenon: its own shading renders its surface and
//   its shadow shading filters the light. So does a translated phenomenon
//   that leaves a slot empty.
// At the end of the render (the destructor) every material that translated
// itself is told to let go of its shaders (ReleaseMRShader).
class MaterialTranslation : public imrShaderCreation, public imrTranslation {
public:
    MaterialTranslation(const ShaderRegistry& shaders, TimeValue t);
    ~MaterialTranslation() override;
    MaterialTranslation(const MaterialTranslation&) = delete;
    MaterialTranslation& operator=(const MaterialTranslation&) = delete;

    imrShader* CreateShader(const TCHAR* declarationName, const TCHAR* nameSuffix) override;
    TimeValue GetTime() override { return t_; }
    imrShaderCreation& GetShaderCreation() override { return *this; }

    // The phenomena of a node's material (null: the default material's).
    const MaterialPhenomena& ForMaterial(Mtl* m);

private:
    Phenomenon Translate(Mtl* m);
    const ShaderCall* HostCall(CallKind kind, Mtl* m);
    // The call standing for a shader's host object, or for a host map
    // evaluated as a shader answering `want`; null when it cannot run.
    const ShaderCall* CallOf(ReferenceTarget* target, MiType want, const std::string& user);
    const ShaderCall* LibraryCall(imrShader& shader, MiType want, const std::string& user);
    void Problem(const std::string& message);

    const ShaderRegistry& shaders_;
    TimeValue t_;
    std::deque<ShaderCall> calls_;
    std::map<std::pair<void*, int>, const ShaderCall*> made_;  // by host object (and kind or answer type)
    std::map<Mtl*, MaterialPhenomena> materials_;
    struct Translated {
        Mtl* mtl;
        uint64_t serial;  // the material's, to tell that it still lives
        imrMaterialPhenomenonTranslation* translation;
    };
    std::vector<Translated> translated_;
    std::set<std::string> told_;
};
}  // namespace host::mray
