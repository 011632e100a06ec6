#pragma once

struct ModuleResources;

// The cardels library's own resources: what belongs to no one class. Every
// plug-in class keeps its strings, dialogs and control IDs in its own
// section (TCardelsResources, CdcamResources, CdsurfResources,
// CMatResources); the library registers all of them together under its
// module handle.
//
// String numbers are stored in scenes and read by tests: they never change.
// Numbers below 200 and 1001 are fixed for the whole suite; the object's own
// texts are numbered from 200, the other classes' follow on in ranges of
// their own (Look 310, Surf 500, Material 600).
enum CardelsLibStringId : int {
    IDS_LIBDESCRIPTION = 1,  // "Cardels"
    IDS_CATEGORY = 2,        // "Talvero Software"
    IDS_ABOUT = 502,         // the title of every class's About page
    IDS_VERSION = 1001,      // "2.4"
};

const ModuleResources& CardelsLibResources();
