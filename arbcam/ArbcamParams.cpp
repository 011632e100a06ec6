// The camera utility's block, one entry per parameter. Nothing is animatable.
#include "ArbcamParams.h"
#include "ArbcamClassDesc.h"
#include "ArbcamResources.h"

// P_AUTO_CONSTRUCT has the host make the block under reference kRefArbcmParams, and P_AUTO_UI has
// it build the rollup from the dialog, so each control ID named here must also stand in
// IDD_ARBCAM_PARAMS in ArbcamResources.cpp. The four values pair with the four upd boxes, which
// start unticked while the values already hold defaults. camwidth starts at 15, shown before a "%"
// in the dialog, and runs from 0 to 1000; camfar starts at 100000 with a ceiling of 2147483648,
// which is 2 to the power 31 and so exact as a float.
ParamBlockDesc2 arbcmParamsDesc(
    {.id = kArbcmParams,
     .name = "ArbcmParams",
     .local_name = IDS_ARBCAM_PARAMS,
     .owner = &arbcamDesc,
     .flags = P_AUTO_CONSTRUCT | P_AUTO_UI,
     .ref = kRefArbcmParams,
     .rollout = {.dialog = IDD_ARBCAM_PARAMS, .title = IDS_ARBCAM_PARAMS}},
    {
        // Cameras only.
        Param(pb_camera, "camera", TYPE_INODE).Label(IDS_ARBCAM_CAMERA).Filter(CAMERA_CLASS_ID).PickNode(IDC_ARBCAM_CAMERA),
        Param(pb_camlimit, "camlimit", TYPE_BOOL).Label(IDS_ARBCAM_CAMLIMIT).Default(false).Check(IDC_ARBCAM_CAMLIMIT),
        Param(pb_camlook, "camlook", TYPE_BOOL).Label(IDS_ARBCAM_CAMLOOK).Default(true).Check(IDC_ARBCAM_CAMLOOK),
        Param(pb_camwidth, "camwidth", TYPE_INT)
            .Label(IDS_ARBCAM_CAMWIDTH)
            .Default(15)
            .Range(0, 1000)
            .Spinner(EDITTYPE_INT, IDC_ARBCAM_CAMWIDTH_EDIT, IDC_ARBCAM_CAMWIDTH_SPIN),
        Param(pb_camfar, "camfar", TYPE_FLOAT)
            .Label(IDS_ARBCAM_CAMFAR)
            .Default(100000.0f)
            .Range(0.0, 2147483648.0)
            .Spinner(EDITTYPE_FLOAT, IDC_ARBCAM_CAMFAR_EDIT, IDC_ARBCAM_CAMFAR_SPIN),
        Param(pb_updcamlimit, "updcamlimit", TYPE_BOOL)
            .Label(IDS_ARBCAM_UPDCAMLIMIT)
            .Default(false)
            .Check(IDC_ARBCAM_UPDCAMLIMIT),
        Param(pb_updcamlook, "updcamlook", TYPE_BOOL).Label(IDS_ARBCAM_UPDCAMLOOK).Default(false).Check(IDC_ARBCAM_UPDCAMLOOK),
        Param(pb_updcamwidth, "updcamwidth", TYPE_BOOL)
            .Label(IDS_ARBCAM_UPDCAMWIDTH)
            .Default(false)
            .Check(IDC_ARBCAM_UPDCAMWIDTH),
        Param(pb_updcamfar, "updcamfar", TYPE_BOOL).Label(IDS_ARBCAM_UPDCAMFAR).Default(false).Check(IDC_ARBCAM_UPDCAMFAR),
    });
