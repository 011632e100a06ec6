/*
 * Fills the class directory with the host's own classes and gathers their strings and dialogs
 * under one module handle. RegisterBuiltins registers the core descriptors itself and hands the
 * rest to the register function of its group. AddHostResources can be called repeatedly, because
 * its table lives on between calls.
 */
#include "Builtins.h"
#include "CameraObjects.h"
#include "LightObjects.h"
#include "Materials.h"
#include "MeshFileObject.h"
#include "PlaneObject.h"
#include "ShadowTypes.h"
#include "ShapeObjects.h"
#include "TerrainObject.h"
#include "hostapp/builtins/arbora/Arbora.h"
#include "hostapp/params/ParamBlock.h"
#include "hostapp/runtime/ClassDirectory.h"
#include "hostapp/scene/Controllers.h"
#include "hostapp/scene/DerivedObjectImpl.h"
#include "hostapp/scene/Node.h"
#include "shared/host/TriObject.h"
#include <algorithm>

namespace host {
namespace {
class TriObjectDesc : public ClassDesc2 {
public:
    int IsPublic() override { return TRUE; }
    void* Create(BOOL) override { return CreateNewTriObject(); }
    const TCHAR* ClassName() override { return "Editable Mesh"; }
    SClass_ID SuperClassID() override { return GEOMOBJECT_CLASS_ID; }
    Class_ID ClassID() override { return triObjectClassID; }
    const TCHAR* Category() override { return "Standard Primitives"; }
};
}  // namespace

HINSTANCE HostModule() {
    // Only the address matters: it is a unique, lasting value to use as a handle.
    static char module;
    return &module;
}

void AddHostResources(const ModuleResources& res) {
    static ModuleResources all;
    // The first entry with an ID wins: if 5 is already in the table, a later 5 is dropped, even
    // when both come in the same call.
    auto addNew = [](auto& to, const auto& from) {
        for (const auto& r : from)
            if (std::none_of(to.begin(), to.end(), [&](const auto& o) { return o.id == r.id; })) to.push_back(r);
    };
    addNew(all.strings, res.strings);
    addNew(all.dialogs, res.dialogs);
    RegisterModuleResources(HostModule(), all);
}

void RegisterBuiltins() {
    // Static because the directory is given its address, which must stay good after this function
    // returns.
    static TriObjectDesc tri;
    RegisterClass(ParamBlockClassDesc(), "");
    RegisterClass(NodeClassDesc(), "");
    RegisterClass(DerivedObjectClassDesc(), "");
    RegisterClass(&tri, "");
    for (ClassDesc* cd : ControllerClassDescs()) RegisterClass(cd, "");
    RegisterPlaneObject();
    RegisterShapeObjects();
    RegisterTerrainObject();
    RegisterMeshFileObject();
    arbora::RegisterArbora();
    RegisterCameraObjects();
    RegisterShadowTypes();
    RegisterLightObjects();
    RegisterMaterials();
}
}  // namespace host
