#pragma once

struct ModuleResources;

// The Surf modifier's strings, dialogs and control IDs: its section of the
// library's resources (see CardelsLibResources.h for the numbering).
enum CdsurfStringId : int {
    IDS_CDSURF_CLASSNAME = 500,  // "Cardels Surf": class and stack name
    IDS_CDSURF_PARAMS = 501,     // its rollout and sub-animatable
    IDS_SURFACE = 503,
    IDS_SURFANIM,
    IDS_SURFANIR,
};

// The modifier's rollout and About page.
enum CdsurfDialogId : int {
    IDD_CDSURF_PARAMS = 112,
    IDD_CDSURF_ABOUT = 113,
};

// Controls of the Surf modifier's rollout (dialog 112) and About page (113).
enum CdsurfControl : int {
    IDC_CDSURF_UPDATE = 1001,
    IDC_CDSURF_SURFACE = 1008,
    IDC_CDSURF_SURFANIM = 1070,
    IDC_CDSURF_SURFANIR = 1071,
    IDC_CDSURF_ABOUT_TITLE = 1104,
};

// The modifier's section of the library's resources.
const ModuleResources& CdsurfResources();
