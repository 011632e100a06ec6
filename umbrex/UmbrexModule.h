#pragma once
#include "shared/host/WinTypes.h"

// The Umbrex library's module handle, as the host handed it over at load.
HINSTANCE UmbrexModule();

// A text of the library's string table; null without a module handle or
// when the table has no such string. The pointer stays valid until the
// library is unloaded.
const TCHAR* GetString(int id);
