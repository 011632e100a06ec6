#pragma once

struct ModuleResources;

// The Look modifier's strings, dialogs and control IDs: its section of the
// library's resources (see CardelsLibResources.h for the numbering).
enum CdcamStringId : int {
    IDS_CDCAM_CLASSNAME = 8,  // "Cardels Look": class and stack name
    IDS_CDCAM_ROLLOUT_GENERAL = 310,
    IDS_CDCAM_ROLLOUT_SHADOWS,
    IDS_CDCAM_SUB_GENERAL,
    IDS_CDCAM_SUB_SHADOWS,
    IDS_CDCAM_SEARCHING,
    IDS_CDCAM_WORKAROUND_DONE,
    // Parameter labels, block by block in table order.
    IDS_CDCAM_CAMERA = 320,
    IDS_CDCAM_CAMLIMIT,
    IDS_CDCAM_CAMWIDTH,
    IDS_CDCAM_CAMFAR,
    IDS_CDCAM_CAMAUTO,
    IDS_CDCAM_CAMONLYREND,
    IDS_CDCAM_CAMBHO,
    IDS_CDCAM_VSHADOW = 330,
    IDS_CDCAM_HSHADOW,
    IDS_CDCAM_HSOFFSET,
    IDS_CDCAM_HSSCALE,
    IDS_CDCAM_LIGHT,
    IDS_CDCAM_HSCARDELS,
};

// The modifier's rollouts and About page.
enum CdcamDialogId : int {
    IDD_CDCAM_ABOUT = 110,
    IDD_CDCAM_GENERAL = 111,
    IDD_CDCAM_SHADOWS = 118,
};

// Controls of the Look modifier's general rollup (dialog 111) and About page (110).
enum CdcamGeneralControl : int {
    IDC_CDCAM_ABOUT_TITLE = 1106,
    IDC_CDCAM_CAMERA = 1008,
    IDC_CDCAM_CAMAUTO = 1012,
    IDC_CDCAM_CAMONLYREND = 1013,
    IDC_CDCAM_CAMLIMIT = 1011,
    IDC_CDCAM_CAMWIDTH_EDIT = 1016,
    IDC_CDCAM_CAMWIDTH_SPIN = 1017,
    IDC_CDCAM_CAMFAR_EDIT = 1014,
    IDC_CDCAM_CAMFAR_SPIN = 1015,
    IDC_CDCAM_CAMBHO_EDIT = 1024,
    IDC_CDCAM_CAMBHO_SPIN = 1025,
    IDC_CDCAM_VIZ_APPLY = 1091,
};

// Controls of the Look modifier's shadow rollup (dialog 118).
enum CdcamShadowControl : int {
    IDC_CDCAM_VSHADOW = 1087,
    IDC_CDCAM_HSHADOW = 1089,
    IDC_CDCAM_HSOFFSET_EDIT = 1085,
    IDC_CDCAM_HSOFFSET_SPIN = 1086,
    IDC_CDCAM_HSSCALE_EDIT = 1018,
    IDC_CDCAM_HSSCALE_SPIN = 1019,
    IDC_CDCAM_LIGHT = 1092,
    IDC_CDCAM_LIGHT_CLEAR = 1082,
    IDC_CDCAM_HSCARDELS = 1083,
};

// The modifier's section of the library's resources.
const ModuleResources& CdcamResources();
