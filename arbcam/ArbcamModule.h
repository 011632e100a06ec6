#pragma once
#include "shared/host/WinTypes.h"

// The library's module handle, as the host handed it over at load.
HINSTANCE ArbcamModule();

// A text of the library's string table; "" when it has none. The pointer
// stays valid until the library is unloaded.
const TCHAR* GetString(int id);
