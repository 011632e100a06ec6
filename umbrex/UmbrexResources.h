#pragma once

struct ModuleResources;

// The Umbrex shadow type's strings, dialog and control IDs: its section of
// the library's resources (see UmbrexLibResources.h). The numbers are
// fixed: scenes and tests read them.
enum UmbrexStringId : int {
    IDS_PARAMS = 4,            // "Parameters"
    IDS_SPIN = 5,              // "Spin"
    IDS_BIAS = 6,              // "Bias"
    IDS_MAPSIZE = 7,           // "Map Size"
    IDS_SAMPLERANGE = 8,       // "Sample Range"
    IDS_IMAGE = 10,            // "Image"
    IDS_MAP = 11,              // "Map"
    IDS_ABSOLUTE = 13,         // "Absolute Map Bias"
    IDS_DISABLECACHE = 15,     // "Disable Cache"
    IDS_DISABLEXC = 16,        // "Disable Exclusivity"
    IDS_NO_MEMORY = 17,        // the update's message when the exclusivity buffer cannot be had
    IDS_ERROR_CAPTION = 18,    // its caption
    IDS_CLASSNAME = 1000,      // "Umbrex"
};

// The shadow type's rollout.
enum UmbrexDialogId : int { IDD_UMBREX = 101 };

// Controls of the rollout (dialog 101).
enum UmbrexControl : int {
    IDC_OPAQUE = 1003,
    IDC_FROM_MATERIAL = 1001,
    IDC_CUSTOM = 1002,
    IDC_MAP = 1157,
    IDC_DISABLECACHE = 1005,
    IDC_DISABLEXC = 1006,
    IDC_BIAS_EDIT = 1492,
    IDC_BIAS_SPIN = 1498,
    IDC_SIZE_EDIT = 1491,
    IDC_SIZE_SPIN = 1497,
    IDC_SAMPLE_EDIT = 1493,
    IDC_SAMPLE_SPIN = 1499,
    IDC_ABSOLUTE = 1004,
    IDC_TITLE = 1009,
};

const ModuleResources& UmbrexResources();
