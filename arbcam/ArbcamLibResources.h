#pragma once

struct ModuleResources;

// The Arbcam library's own resources: what belongs to no one class. The
// camera utility keeps its strings, dialogs and control IDs in
// ArbcamResources. String numbers never change: 1000 is the library's
// description (the utility's class name, which GetIDDesc answers), 1001 the
// version text of the whole suite, 2 the suite's category.
enum ArbcamLibStringId : int {
    IDS_CATEGORY = 2,            // "Talvero Software"
    IDS_LIBDESCRIPTION = 1000,   // "Arbora Camera"
    IDS_VERSION = 1001,          // "2.4"
};

const ModuleResources& ArbcamLibResources();
