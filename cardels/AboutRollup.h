#pragma once
#include "shared/host/Interface.h"

// Adds the library's About rollup (dialog 110, rolled up) to the command
// panel ahead of a class's own rollups, headed by the class's display name
// and the library's version. Remove it with ip->DeleteRollupPage.
HWND AddAboutRollup(IObjParam* ip, const TCHAR* className);
