/*
 * Builds a parametric rectangular grid and makes it known to the host. RegisterPlaneObject hands
 * over the dialog resources and then the class descriptor, whose maker function creates a
 * PlaneObject. The object keeps no dimensions of its own: BuildMesh reads width, length and the
 * two segment counts from the parameter block for the requested time and passes them to
 * BuildGridMesh.
 */
#include "PlaneObject.h"
#include "Builtins.h"
#include "GridMesh.h"
#include "ParamMeshObject.h"
#include "hostapp/runtime/ClassDirectory.h"
#include "shared/host/ParamBlock2.h"

namespace host {
namespace {
const Class_ID kPlaneClassID{0x81F1DFC, 0x77566F65};
enum { kWidth, kLength, kWidthSegs, kLengthSegs };
enum { IDS_PARAMS = 1, IDD_PLANE = 100 };
// The values run on from 101 to 108. The spinners in planeParams and the dialog in
// RegisterPlaneObject both name controls by them, so the two must keep using the same ids.
enum { IDC_LENGTH_EDIT = 101, IDC_LENGTH_SPIN, IDC_WIDTH_EDIT, IDC_WIDTH_SPIN, IDC_LSEGS_EDIT, IDC_LSEGS_SPIN,
       IDC_WSEGS_EDIT, IDC_WSEGS_SPIN };

ParamMeshObject* MakePlaneObject(bool loading);
ParamMeshObjectDesc planeDesc("Plane", "Plane", kPlaneClassID, MakePlaneObject);

// Must stay below planeDesc: the block takes its address as owner, and globals in one source file
// are initialised from top to bottom.
ParamBlockDesc2 planeParams(
    {.id = 0, .name = "params", .owner = &planeDesc, .flags = P_AUTO_CONSTRUCT | P_AUTO_UI, .ref = 0,
     .rollout = {.dialog = IDD_PLANE, .title = IDS_PARAMS}},
    {
        Param(kLength, "length", TYPE_WORLD, P_ANIMATABLE).Default(100.0f).Range(0.0f, 1e9f)
            .Spinner(EDITTYPE_UNIVERSE, IDC_LENGTH_EDIT, IDC_LENGTH_SPIN),
        Param(kWidth, "width", TYPE_WORLD, P_ANIMATABLE).Default(100.0f).Range(0.0f, 1e9f)
            .Spinner(EDITTYPE_UNIVERSE, IDC_WIDTH_EDIT, IDC_WIDTH_SPIN),
        Param(kLengthSegs, "lengthsegs", TYPE_INT, P_ANIMATABLE).Default(4).Range(1, 1000)
            .Spinner(EDITTYPE_INT, IDC_LSEGS_EDIT, IDC_LSEGS_SPIN),
        Param(kWidthSegs, "widthsegs", TYPE_INT, P_ANIMATABLE).Default(4).Range(1, 1000)
            .Spinner(EDITTYPE_INT, IDC_WSEGS_EDIT, IDC_WSEGS_SPIN),
    });

class PlaneObject : public ParamMeshObject {
public:
    explicit PlaneObject(bool loading) : ParamMeshObject(planeDesc, "Plane", loading) {}

protected:
    void BuildMesh(TimeValue t, IParamBlock2* pb, Mesh& mesh, Interval& valid) override {
        float w = 0, l = 0;
        int ws = 1, ls = 1;
        // All four reads share one interval, so that each can narrow it to the span where its
        // value holds.
        pb->GetValue(kWidth, t, w, valid);
        pb->GetValue(kLength, t, l, valid);
        pb->GetValue(kWidthSegs, t, ws, valid);
        pb->GetValue(kLengthSegs, t, ls, valid);
        BuildGridMesh(mesh, w, l, ws, ls);
    }
};

ParamMeshObject* MakePlaneObject(bool loading) { return new PlaneObject(loading); }
}  // namespace

void RegisterPlaneObject() {
    AddHostResources(ModuleResources{
        {{IDS_PARAMS, "Parameters"}},
        {{IDD_PLANE, "Plane",
          {{-1, CTL_STATIC, "Length:"}, {IDC_LENGTH_EDIT, CTL_EDIT, ""}, {IDC_LENGTH_SPIN, CTL_SPINNER, ""},
           {-1, CTL_STATIC, "Width:"}, {IDC_WIDTH_EDIT, CTL_EDIT, ""}, {IDC_WIDTH_SPIN, CTL_SPINNER, ""},
           {-1, CTL_STATIC, "Length Segs:"}, {IDC_LSEGS_EDIT, CTL_EDIT, ""}, {IDC_LSEGS_SPIN, CTL_SPINNER, ""},
           {-1, CTL_STATIC, "Width Segs:"}, {IDC_WSEGS_EDIT, CTL_EDIT, ""}, {IDC_WSEGS_SPIN, CTL_SPINNER, ""}}}}});
    RegisterClass(&planeDesc, "");
}
}  // namespace host
