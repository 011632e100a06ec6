#include "Builtins.h"
#include "PlaneObject.h"
#include "CameraObjects.h"
#include "LightObjects.h"
#include "Materials.h"
#include "hostapp/render/ShadowTypes.h"
#include "hostapp/params/ParamBlock.h"
#include "hostapp/runtime/ClassDirectory.h"
#include "hostapp/scene/Controllers.h"
#include "hostapp/scene/DerivedObjectImpl.h"
#include "hostapp/scene/Node.h"
#include "shared/host/TriObject.h"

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
    static char module;
    return &module;
}

void RegisterBuiltins() {
    static TriObjectDesc tri;
    RegisterClass(ParamBlockClassDesc(), "");
    RegisterClass(NodeClassDesc(), "");
    RegisterClass(DerivedObjectClassDesc(), "");
    RegisterClass(&tri, "");
    for (ClassDesc* cd : ControllerClassDescs()) RegisterClass(cd, "");
    RegisterPlaneObject();
    RegisterCameraObjects();
    RegisterShadowTypes();
    RegisterLightObjects();
    RegisterMaterials();
}
}  // namespace host
