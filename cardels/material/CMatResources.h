#pragma once

struct ModuleResources;

// The Cardels Material's strings, dialog and control IDs: its section of the
// library's resources (see CardelsLibResources.h for the numbering).
enum CMatStringId : int {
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

// The material's rollout.
enum CMatDialogId : int { IDD_CMAT = 114 };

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

// The material's section of the library's resources.
const ModuleResources& CMatResources();
