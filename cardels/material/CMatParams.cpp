// The Cardels Material's parameter block, one entry per parameter.
#include "CMatParams.h"
#include "CMatClassDesc.h"
#include "CMatDlgProcs.h"
#include "CMatResources.h"

namespace {
// Top of the width and height ranges, which start at 0. It is 2 to the power 31, which a float
// holds exactly, so narrowing it to the parameters' floating-point type does not change the limit.
constexpr double kSizeMax = 2147483648.0;
}  // namespace

// P_AUTO_CONSTRUCT together with `.ref` lets MakeAutoParamBlocks, called from CMat::Reset, build
// the block and put it in reference 1, where GetParamBlock finds it. P_AUTO_UI ties each parameter
// to the controls named in its entry, so those IDs must also stand in the IDD_CMAT dialog of the
// resources. The three OwnerRef entries keep their object in the material's own references 0, 2
// and 3, the slots that BaseMaterial and the shadow map accessors read. Illumination and its self
// value are whole percentages; ShadeNormal divides them by 100, so their range of 0 to 100 becomes
// a factor from 0 to 1.
ParamBlockDesc2 cmatParamsDesc({.id = kCMatParams,
                                .name = "params",
                                .local_name = IDS_CMAT_PARAMS,
                                .owner = &cmatDesc,
                                .flags = P_AUTO_CONSTRUCT | P_AUTO_UI,
                                .ref = kRefParams,
                                .rollout = {.dialog = IDD_CMAT, .title = IDS_CMAT_PARAMS, .proc = &cmatAboutProc}},
                               {
                                   Param(pb_material1, "material1", TYPE_MTL)
                                       .Label(IDS_CMAT_MATERIAL1)
                                       .OwnerRef(kRefBaseMtl)
                                       .MtlButton(IDC_CMAT_MATERIAL1),
                                   Param(pb_width, "width", TYPE_WORLD, P_ANIMATABLE)
                                       .Label(IDS_CMAT_WIDTH)
                                       .Default(20.0f)
                                       .Range(0.0, kSizeMax)
                                       .Spinner(EDITTYPE_UNIVERSE, IDC_CMAT_WIDTH_EDIT, IDC_CMAT_WIDTH_SPIN),
                                   Param(pb_height, "height", TYPE_WORLD, P_ANIMATABLE)
                                       .Label(IDS_CMAT_HEIGHT)
                                       .Default(30.0f)
                                       .Range(0.0, kSizeMax)
                                       .Spinner(EDITTYPE_UNIVERSE, IDC_CMAT_HEIGHT_EDIT, IDC_CMAT_HEIGHT_SPIN),
                                   Param(pb_vshadowmap, "vshadowmap", TYPE_TEXMAP)
                                       .Label(IDS_CMAT_VSHADOWMAP)
                                       .OwnerRef(kRefVShadowMap)
                                       .MapButton(IDC_CMAT_VSHADOWMAP),
                                   Param(pb_hshadowmap, "hshadowmap", TYPE_TEXMAP)
                                       .Label(IDS_CMAT_HSHADOWMAP)
                                       .OwnerRef(kRefHShadowMap)
                                       .MapButton(IDC_CMAT_HSHADOWMAP),
                                   // A new material lights its cards as level ground is lit
                                   // (the normal bent all the way up): an upright picture
                                   // looks like itself under a light from above, from either
                                   // side. With the card's own normal a high sun grazes it.
                                   Param(pb_illumination, "illumination", TYPE_INT, P_ANIMATABLE)
                                       .Label(IDS_CMAT_ILLUMINATION)
                                       .Default(100)
                                       .Range(0, 100)
                                       .Slider(EDITTYPE_INT, IDC_CMAT_ILLUMINATION_SLIDER, IDC_CMAT_ILLUMINATION_EDIT),
                                   Param(pb_illumself, "illumself", TYPE_INT, P_ANIMATABLE)
                                       .Label(IDS_CMAT_ILLUMSELF)
                                       .Default(100)
                                       .Range(0, 100)
                                       .Spinner(EDITTYPE_INT, IDC_CMAT_ILLUMSELF_EDIT, IDC_CMAT_ILLUMSELF_SPIN),
                               });
