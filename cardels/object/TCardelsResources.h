#pragma once

struct ModuleResources;

// The Cardels object's strings, dialogs and control IDs: its section of the
// library's resources (see CardelsLibResources.h for the numbering).
enum TCardelsStringId : int {
    IDS_CARDELS_OBJNAME = 16,  // "Cardels": object name and node base name
    IDS_SUBCARDELS = 40,       // the sub-object level
    IDS_UNDO_DELETE = 67,
    IDS_UNDO_CLONE = 71,
    IDS_UNDO_CONVERT = 76,
    IDS_UNDO_ATTACH = 78,
    IDS_UNDO_CREATE = 108,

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
    IDS_UNDO_CREATE_PLANE = 260,  // a click of the creation mode
    IDS_SUBOBJECT_ICONS,          // the host's icon set of the sub-object level
    // The confirmations and refusals of the commands and tools, and the
    // pick dialogs of the tools.
    IDS_WARNING = 270,  // "Warning!": the caption of them all
    IDS_ASK_STORE_VALUES,
    IDS_ASK_STORE_AUTOSIZE,
    IDS_ASK_RESEED_ALL,
    IDS_ASK_MANY_OBJECTS,
    IDS_NO_PATH,
    IDS_SPACING_TOO_LOW,
    IDS_ATTACH_LIST,  // the attach dialog's title and button
    IDS_ATTACH_BUTTON,
    IDS_SELREF_TITLE,  // the dialog of "In Objects Positions"
    IDS_SELREF_BUTTON,
    IDS_CONVERT_NODE_NAME,  // "Plane": the nodes of converted cardels
};

// The object's rollouts.
enum TCardelsDialogId : int {
    IDD_CARDELS_GENERAL = 101,
    IDD_CARDELS_RANDOMNESS = 109,
    IDD_CARDELS_TOOLS = 119,
    IDD_CARDELS_ABOUT = 120,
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

// The object's section of the library's resources.
const ModuleResources& TCardelsResources();
