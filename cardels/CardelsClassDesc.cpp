/*
 * Answers the host's questions about a class from the library's string table and module handle.
 */
#include "CardelsClassDesc.h"
#include "CardelsLibResources.h"
#include "CardelsModule.h"

const TCHAR* CardelsClassDesc::ClassName() { return GetString(classNameString_); }
const TCHAR* CardelsClassDesc::Category() { return GetString(IDS_CATEGORY); }
HINSTANCE CardelsClassDesc::HInstance() { return CardelsModule(); }
