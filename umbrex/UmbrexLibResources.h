#pragma once

struct ModuleResources;

// The Umbrex library's own strings: what belongs to no one class. The
// shadow type keeps its strings and its rollout in its own section
// (UmbrexResources); the library registers both under its module handle.
// The numbers are fixed: scenes and tests read them.
enum UmbrexLibStringId : int {
    IDS_LIBDESCRIPTION = 1,  // "Umbrex"
    IDS_CATEGORY = 2,        // "Talvero Software"
    IDS_VERSION = 1001,      // "2.4"
};

const ModuleResources& UmbrexLibResources();
