/*
 * Provides an object whose mesh comes from the file named by its one parameter. The base class
 * decides when a rebuild is due; BuildMesh then takes the name from the block, resolves it with
 * FindSceneFile and passes the path to ReadObjMesh.
 */
#include "MeshFileObject.h"
#include "Builtins.h"
#include "ObjMesh.h"
#include "ParamMeshObject.h"
#include "hostapp/runtime/ClassDirectory.h"
#include "hostapp/runtime/CoreInterface.h"
#include "hostapp/runtime/ScenePaths.h"
#include "shared/host/ParamBlock2.h"

namespace host {
namespace {
const Class_ID kMeshFileClassID{0x2F7A4C11, 0x63D85E02};
enum { kFilename };
enum { IDS_PARAMS = 1, IDD_MESHFILE = 130 };
enum { IDC_FILENAME = 131 };

// Declared ahead because the descriptor needs this function, while the class it creates needs the
// descriptor.
ParamMeshObject* MakeMeshFileObject(bool loading);
ParamMeshObjectDesc meshFileDesc("Mesh File", "MeshFile", kMeshFileClassID, MakeMeshFileObject);

ParamBlockDesc2 meshFileParams(
    {.id = 0, .name = "params", .owner = &meshFileDesc, .flags = P_AUTO_CONSTRUCT | P_AUTO_UI, .ref = 0,
     .rollout = {.dialog = IDD_MESHFILE, .title = IDS_PARAMS}},
    {
        Param(kFilename, "filename", TYPE_FILENAME).Default("").Edit(IDC_FILENAME),
    });

class MeshFileObject : public ParamMeshObject {
public:
    explicit MeshFileObject(bool loading) : ParamMeshObject(meshFileDesc, "MeshFile", loading) {}

protected:
    // Runs only when the block changed: the file is read once per name set.
    void BuildMesh(TimeValue t, IParamBlock2* pb, Mesh& mesh, Interval& valid) override {
        const char* name = nullptr;
        pb->GetValue(kFilename, t, name, valid);
        // Clearing first means that an empty name or a file that is not found leaves no trace of
        // the previous mesh.
        mesh.FreeAll();
        if (!name || !*name) return;  // nothing chosen yet
        std::string error;
        const std::string found = FindSceneFile(name, error);
        // An empty path skips the reading. Failure is reported rather than thrown, so MeshAt keeps
        // the empty mesh as a finished result.
        if (found.empty() || !ReadObjMesh(found, mesh, error))
            ReportError(std::string("Mesh File: cannot read \"") + name + "\": " + error);
    }
};

ParamMeshObject* MakeMeshFileObject(bool loading) { return new MeshFileObject(loading); }
}  // namespace

void RegisterMeshFileObject() {
    AddHostResources(ModuleResources{
        {{IDS_PARAMS, "Parameters"}},
        {{IDD_MESHFILE, "Mesh File", {{-1, CTL_STATIC, "File:"}, {IDC_FILENAME, CTL_EDIT, ""}}}}});
    RegisterClass(&meshFileDesc, "");
}
}  // namespace host
