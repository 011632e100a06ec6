#pragma once

struct ModuleResources;

// The converter's strings, dialogs and control IDs: its section of the
// library's resources (Arb2CardLibResources.h has the library's own).
enum AConvStringId : int {
    IDS_ACONV_UNDO = 8,  // "Arbora To Cardels": the name of the conversion's undo step
    IDS_ACONV_PARAMS = 200,
    IDS_ACONV_ABOUT,
    IDS_ACONV_ARBORA,
    IDS_ACONV_CAMLIMIT,
    IDS_ACONV_DELETE,
    IDS_ACONV_PROGRESS,
    IDS_ACONV_NO_CARDELS,
};

enum AConvDialogId : int {
    IDD_ACONV_PARAMS = 101,
    IDD_ACONV_ABOUT = 105,
};

enum AConvControl : int {
    IDC_ACONV_CONVERT = 1001,
    IDC_ACONV_CAMLIMIT = 1002,
    IDC_ACONV_DELETE = 1003,
    IDC_ACONV_ARBORA = 1008,
    IDC_ACONV_ABOUT_TITLE = 1068,
};

const ModuleResources& AConvResources();
