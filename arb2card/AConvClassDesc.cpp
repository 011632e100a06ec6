/*
 * Defines the converter's class descriptor, whose callback answers the shared AConv::Instance()
 * instead of a new object.
 */
#include "AConvClassDesc.h"
#include "AConv.h"
#include "Arb2CardLibResources.h"
#include "Arb2CardModule.h"
#include "shared/ClassIds.h"

UtilityClassDesc aconvDesc(PluginLibraryStrings(), IDS_LIBDESCRIPTION, IDS_CATEGORY, ARB2CARD_CLASS_ID, "AConv",
                           []() -> UtilityObj& { return AConv::Instance(); });
