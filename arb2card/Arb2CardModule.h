#pragma once
#include "shared/host/StringTable.h"

// The library's string table, which also keeps its module handle (as the
// host handed it over at load).
StringTable& Arb2CardStrings();
inline HINSTANCE Arb2CardModule() { return Arb2CardStrings().Module(); }

// A text of the library's string table; "" when it has none. The pointer
// stays valid until the library is unloaded.
inline const TCHAR* GetString(int id) { return Arb2CardStrings().Get(id); }
