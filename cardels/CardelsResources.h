#pragma once

// The string table, dialogs and control IDs of the cardels library.

// Strings. Numbers below 200 and 1001 are fixed for the whole suite; the
// object's own texts are numbered from 200, the other classes' follow on in
// ranges of their own.
enum CardelsStringId : int {
    IDS_LIBDESCRIPTION = 1,    // "Cardels"
    IDS_CATEGORY = 2,          // "Talvero Software"
    IDS_CDCAM_CLASSNAME = 8,   // "Cardels Look"
    IDS_CARDELS_OBJNAME = 16,  // "Cardels": object name and node base name
    IDS_SUBCARDELS = 40,       // the sub-object level
    IDS_UNDO_DELETE = 67,
    IDS_UNDO_CLONE = 71,
    IDS_UNDO_CONVERT = 76,
    IDS_UNDO_ATTACH = 78,
    IDS_UNDO_CREATE = 108,
    IDS_VERSION = 1001,        // "2.4"

    IDS_CARDELS_CLASSNAME = 200,
    IDS_ROLLOUT_CREATION,
    IDS_ROLLOUT_RANDOMNESS,
    IDS_ROLLOUT_TOOLS,
    // Parameter labels, block by block in table order.
    IDS_CARDELS = 210,
    IDS_PVOFFSET,
    IDS_TESSELATE,
    IDS_AUTOSIZE,
    IDS_AUTOMAT,
    IDS_AUTOSCALE,
    IDS_ROTATE_APPLY = 220,
    IDS_ROTMAX,
    IDS_ROTMIN,
    IDS_SCALE_APPLY,
    IDS_SCALEXMAX,
    IDS_SCALEXMIN,
    IDS_SCALEZMAX,
    IDS_SCALEZMIN,
    IDS_SCALELOCK,
    IDS_MATERIAL_APPLY,
    IDS_MATN1,
    IDS_MATN2,
    IDS_SEED,
    IDS_MATTYPE,
    IDS_MATPID,
    IDS_MATPROB,
    IDS_TINTCOLOR1,
    IDS_TINTCOLOR2,
    IDS_TINTMIN,
    IDS_TINTMAX,
    IDS_MIRROR,
    IDS_PATH = 250,
    IDS_PATHDIST,
    IDS_SPACING,

    // The Look modifier.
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

    // The Surf modifier.
    IDS_CDSURF_CLASSNAME = 500,  // "Cardels Surf": class and stack name
    IDS_CDSURF_PARAMS,           // its rollout and sub-animatable
    IDS_ABOUT,                   // the title of every class's About page
    IDS_SURFACE,
    IDS_SURFANIM,
    IDS_SURFANIR,
    // The Cardels Material's texts.
    IDS_CMAT_CLASSNAME = 600,
    IDS_CMAT_PARAMS,
    IDS_CMAT_MATERIAL1,
    IDS_CMAT_WIDTH,
    IDS_CMAT_HEIGHT,
    IDS_CMAT_VSHADOWMAP,
    IDS_CMAT_HSHADOWMAP,
    IDS_CMAT_ILLUMINATION,
    IDS_CMAT_ILLUMSELF,
    IDS_CMAT_MBASE,
};

// Dialogs of the library's rollouts.
enum CardelsDialogId : int {
    IDD_CARDELS_GENERAL = 101,
    IDD_CARDELS_RANDOMNESS = 109,
    IDD_CARDELS_TOOLS = 119,
    IDD_CARDELS_ABOUT = 120,
    IDD_CDCAM_ABOUT = 110,
    IDD_CDCAM_GENERAL = 111,
    IDD_CDSURF_PARAMS = 112,
    IDD_CDSURF_ABOUT = 113,
    IDD_CMAT = 114,  // the Cardels Material's rollout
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

// Controls of the general rollout (dialog 101).
enum CardelsGeneralControl : int {
    IDC_CREATE_CARDELS = 1014,
    IDC_SEL_WIDTH_EDIT = 1491,
    IDC_SEL_WIDTH_SPIN = 1497,
    IDC_SEL_HEIGHT_EDIT = 1490,
    IDC_SEL_HEIGHT_SPIN = 1496,
    IDC_SEL_MATID_EDIT = 1025,
    IDC_SEL_MATID_SPIN = 1026,
    IDC_CONVERT_SINGLE = 1076,
    IDC_CONVERT_MULTIPLE = 1077,
    IDC_ATTACH_SINGLE = 1015,
    IDC_ATTACH_MULTIPLE = 1078,
    IDC_ONE_PLANE = 1028,
    IDC_TWO_CARDELS = 1029,
    IDC_PVOFFSET_EDIT = 1027,
    IDC_PVOFFSET_SPIN = 1030,
    IDC_TESSELATE_EDIT = 1031,
    IDC_TESSELATE_SPIN = 1032,
    IDC_AUTOSIZE = 1090,
    IDC_AUTOMAT = 1016,
    IDC_AUTOSCALE_EDIT = 1033,
    IDC_AUTOSCALE_SPIN = 1034,
    IDC_AUTOSIZE_STORE = 1079,
};

// Controls of the randomness rollout (dialog 109).
enum CardelsRandomnessControl : int {
    IDC_ROTATE_APPLY = 1070,
    IDC_ROTMAX_EDIT = 1036,
    IDC_ROTMAX_SPIN = 1038,
    IDC_ROTMIN_EDIT = 1037,
    IDC_ROTMIN_SPIN = 1039,
    IDC_SCALE_APPLY = 1071,
    IDC_SCALEXMAX_EDIT = 1029,
    IDC_SCALEXMAX_SPIN = 1030,
    IDC_SCALEXMIN_EDIT = 1031,
    IDC_SCALEXMIN_SPIN = 1032,
    IDC_SCALEZMAX_EDIT = 1043,
    IDC_SCALEZMAX_SPIN = 1044,
    IDC_SCALEZMIN_EDIT = 1045,
    IDC_SCALEZMIN_SPIN = 1046,
    IDC_SCALELOCK = 1041,
    IDC_MATERIAL_APPLY = 1072,
    IDC_MATTYPE_RANDOM = 1076,
    IDC_MATTYPE_CUSTOM = 1075,
    IDC_MATN1_EDIT = 1493,
    IDC_MATN1_SPIN = 1499,
    IDC_MATN2_EDIT = 1495,
    IDC_MATN2_SPIN = 1501,
    IDC_SEED_EDIT = 1494,
    IDC_SEED_SPIN = 1500,
    IDC_MATPID1_EDIT = 1033,
    IDC_MATPID1_SPIN = 1034,
    IDC_MATPROB1_EDIT = 1035,
    IDC_MATPROB1_SPIN = 1040,
    IDC_MATPID2_EDIT = 1042,
    IDC_MATPID2_SPIN = 1047,
    IDC_MATPROB2_EDIT = 1048,
    IDC_MATPROB2_SPIN = 1049,
    IDC_MATPID3_EDIT = 1050,
    IDC_MATPID3_SPIN = 1051,
    IDC_MATPROB3_EDIT = 1052,
    IDC_MATPROB3_SPIN = 1053,
    IDC_MATPID4_EDIT = 1054,
    IDC_MATPID4_SPIN = 1055,
    IDC_MATPROB4_EDIT = 1056,
    IDC_MATPROB4_SPIN = 1057,
    IDC_MATPID5_EDIT = 1058,
    IDC_MATPID5_SPIN = 1059,
    IDC_MATPROB5_EDIT = 1060,
    IDC_MATPROB5_SPIN = 1061,
    IDC_MATPID6_EDIT = 1062,
    IDC_MATPID6_SPIN = 1063,
    IDC_MATPROB6_EDIT = 1064,
    IDC_MATPROB6_SPIN = 1065,
    IDC_TINTCOLOR1 = 1022,
    IDC_TINTCOLOR2 = 1028,
    IDC_TINT_GRADIENT = 1092,
    IDC_TINTMIN_EDIT = 1066,
    IDC_TINTMIN_SPIN = 1067,
    IDC_TINTMAX_EDIT = 1068,
    IDC_TINTMAX_SPIN = 1069,
    IDC_MIRROR = 1094,
    IDC_STORE_VALUES = 1073,
    IDC_RESEED_ALL = 1074,
};

// Controls of the creation tools rollout (dialog 119).
enum CardelsToolsControl : int {
    IDC_PATH = 1094,
    IDC_PATHDIST_EVEN = 1108,
    IDC_PATHDIST_VERTICES = 1109,
    IDC_SPACING_EDIT = 1095,
    IDC_SPACING_SPIN = 1096,
    IDC_PATH_APPLY = 1102,
    IDC_SELECT_OBJECTS = 1020,
};

// The heading of the object's About page (dialog 120).
enum CardelsAboutControl : int { IDC_CARDELS_ABOUT_TITLE = 1107 };

// Controls of the Surf modifier's rollout (dialog 112) and About page (113).
enum CdsurfControl : int {
    IDC_CDSURF_UPDATE = 1001,
    IDC_CDSURF_SURFACE = 1008,
    IDC_CDSURF_SURFANIM = 1070,
    IDC_CDSURF_SURFANIR = 1071,
    IDC_CDSURF_ABOUT_TITLE = 1104,
};

// Controls of the Cardels Material's rollout (dialog 114).
enum CMatControl : int {
    IDC_CMAT_MATERIAL1 = 1087,
    IDC_CMAT_WIDTH_EDIT = 1088,
    IDC_CMAT_WIDTH_SPIN = 1089,
    IDC_CMAT_HEIGHT_EDIT = 1045,
    IDC_CMAT_HEIGHT_SPIN = 1046,
    IDC_CMAT_VSHADOWMAP = 1100,
    IDC_CMAT_HSHADOWMAP = 1101,
    IDC_CMAT_ILLUMINATION_SLIDER = 600,
    IDC_CMAT_ILLUMINATION_EDIT = 1047,
    IDC_CMAT_ILLUMSELF_EDIT = 1018,
    IDC_CMAT_ILLUMSELF_SPIN = 1019,
    IDC_CMAT_ABOUT = 1105,
};

struct ModuleResources;
// The library's strings and dialogs as the host registers them.
const ModuleResources& CardelsResources();
