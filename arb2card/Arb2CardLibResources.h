#pragma once

struct ModuleResources;

// The Arb2Card library's own resources: what belongs to no one class. The
// converter keeps its strings, dialogs and control IDs in AConvResources.
// String numbers never change: 1000 is the library's description (the
// converter's class name, which GetIDDesc answers), 1001 the version text
// of the whole suite, 2 the suite's category.
enum Arb2CardLibStringId : int {
    IDS_CATEGORY = 2,            // "Talvero Software"
    IDS_LIBDESCRIPTION = 1000,   // "Arbora To Cardels"
    IDS_VERSION = 1001,          // "2.4"
};

const ModuleResources& Arb2CardLibResources();
