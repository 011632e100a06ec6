/*
 * Ties the utility's class ID, name and string numbers to a lambda that fetches the instance only
 * when it is called.
 */
#include "ArbcamClassDesc.h"
#include "Arbcam.h"
#include "ArbcamLibResources.h"
#include "ArbcamModule.h"
#include "shared/ClassIds.h"

UtilityClassDesc arbcamDesc(PluginLibraryStrings(), IDS_LIBDESCRIPTION, IDS_CATEGORY, ARBCAM_CLASS_ID, "Arbcam",
                            []() -> UtilityObj& { return Arbcam::Instance(); });
