// The Look modifier's two parameter blocks, one entry per parameter.
#include "CdcamParams.h"
#include "Cdcam.h"
#include "CdcamClassDesc.h"
#include "CdcamResources.h"
#include "shared/host/INode.h"

namespace {
// Distances without an upper bound of their own.
constexpr double kFloatMax = 2147483648.0;

// Picking a node (by hand, by script or from the active view) decides at
// once which camera-area controls apply to it. Clearing the pick leaves
// them as they are.
class PBACamera : public PBAccessor {
public:
    // The id test ties the rule to the camera entry even if other entries come to share this
    // accessor. A cleared pick has a null v.r, and dynamic_cast of null gives null, so the rule is
    // skipped, as it is for an owner that is not a Look modifier.
    void Set(PB2Value& v, ReferenceMaker* owner, ParamID id, int, TimeValue t) override {
        auto* node = dynamic_cast<INode*>(v.r);
        auto* look = dynamic_cast<Cdcam*>(owner);
        if (id == pb_camera && node && look) look->ApplyCameraControlRule(node, t);
    }
};
// One instance serves all Look modifiers: it holds no state, and Set learns the modifier from its
// owner argument. The descriptor below keeps its address.
PBACamera pbaCamera;
}  // namespace

// The block uses the modifier's reference slot 0 and the picked node slot 1, so the numbers in
// CdcamRef must stay distinct across both blocks. The camera entry has no class filter: a node
// that is not a camera can be picked, which is why the accessor has to check it. Only camwidth,
// camfar and cambho are animatable.
ParamBlockDesc2 cdcamGenParamsDesc(
    {.id = kCdcamGenParams,
     .name = "genparams",
     .local_name = IDS_CDCAM_ROLLOUT_GENERAL,
     .owner = &cdcamDesc,
     .flags = P_AUTO_CONSTRUCT | P_AUTO_UI,
     .ref = kRefCdcamGen,
     .rollout = {.dialog = IDD_CDCAM_GENERAL, .title = IDS_CDCAM_ROLLOUT_GENERAL}},
    {
        Param(pb_camera, "camera", TYPE_INODE)
            .Label(IDS_CDCAM_CAMERA)
            .OwnerRef(kRefCamera)
            .Accessor(&pbaCamera)
            .PickNode(IDC_CDCAM_CAMERA),
        Param(pb_camlimit, "camlimit", TYPE_BOOL).Label(IDS_CDCAM_CAMLIMIT).Default(false).Check(IDC_CDCAM_CAMLIMIT),
        Param(pb_camwidth, "camwidth", TYPE_INT, P_ANIMATABLE)
            .Label(IDS_CDCAM_CAMWIDTH)
            .Default(0)
            .Range(0, 1000)
            .Spinner(EDITTYPE_INT, IDC_CDCAM_CAMWIDTH_EDIT, IDC_CDCAM_CAMWIDTH_SPIN),
        Param(pb_camfar, "camfar", TYPE_FLOAT, P_ANIMATABLE)
            .Label(IDS_CDCAM_CAMFAR)
            .Default(100000.0f)
            .Range(0.0, kFloatMax)
            .Spinner(EDITTYPE_UNIVERSE, IDC_CDCAM_CAMFAR_EDIT, IDC_CDCAM_CAMFAR_SPIN),
        Param(pb_camauto, "camauto", TYPE_BOOL).Label(IDS_CDCAM_CAMAUTO).Default(false).Check(IDC_CDCAM_CAMAUTO),
        Param(pb_camonlyrend, "camonlyrend", TYPE_BOOL)
            .Label(IDS_CDCAM_CAMONLYREND)
            .Default(false)
            .Check(IDC_CDCAM_CAMONLYREND),
        Param(pb_cambho, "cambho", TYPE_FLOAT, P_ANIMATABLE)
            .Label(IDS_CDCAM_CAMBHO)
            .Default(0.0f)
            .Range(0.0, kFloatMax)
            .Spinner(EDITTYPE_UNIVERSE, IDC_CDCAM_CAMBHO_EDIT, IDC_CDCAM_CAMBHO_SPIN),
    });

// No entry here is animatable, and the rollup starts closed, unlike the general one. The light
// entry filters for lights and uses reference slot 2. BlockWriter reads hsoffset as a percentage
// of the cardel's height: at 5, an effHeight of 200 lifts the quad 5 * 200 / 100 = 10 units above
// the first vertex.
ParamBlockDesc2 cdcamShadowParamsDesc(
    {.id = kCdcamShadowParams,
     .name = "shadowparams",
     .local_name = IDS_CDCAM_ROLLOUT_SHADOWS,
     .owner = &cdcamDesc,
     .flags = P_AUTO_CONSTRUCT | P_AUTO_UI,
     .ref = kRefCdcamShadow,
     .rollout = {.dialog = IDD_CDCAM_SHADOWS, .title = IDS_CDCAM_ROLLOUT_SHADOWS, .flags = APPENDROLL_CLOSED}},
    {
        Param(pb_vshadow, "vshadow", TYPE_BOOL).Label(IDS_CDCAM_VSHADOW).Default(true).Check(IDC_CDCAM_VSHADOW),
        Param(pb_hshadow, "hshadow", TYPE_BOOL).Label(IDS_CDCAM_HSHADOW).Default(true).Check(IDC_CDCAM_HSHADOW),
        Param(pb_hsoffset, "hsoffset", TYPE_INT)
            .Label(IDS_CDCAM_HSOFFSET)
            .Default(5)
            .Range(0, 100)
            .Spinner(EDITTYPE_INT, IDC_CDCAM_HSOFFSET_EDIT, IDC_CDCAM_HSOFFSET_SPIN),
        Param(pb_hsscale, "hsscale", TYPE_INT)
            .Label(IDS_CDCAM_HSSCALE)
            .Default(80)
            .Range(10, 300)
            .Spinner(EDITTYPE_INT, IDC_CDCAM_HSSCALE_EDIT, IDC_CDCAM_HSSCALE_SPIN),
        Param(pb_light, "light", TYPE_INODE)
            .Label(IDS_CDCAM_LIGHT)
            .OwnerRef(kRefLight)
            .Filter(LIGHT_CLASS_ID)
            .PickNode(IDC_CDCAM_LIGHT),
        Param(pb_hscardels, "hscardels", TYPE_BOOL).Label(IDS_CDCAM_HSCARDELS).Default(true).Check(IDC_CDCAM_HSCARDELS),
    });
