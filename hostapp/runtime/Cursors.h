#pragma once
#include "shared/host/WinTypes.h"

namespace host {
// Shows the arrow again (a new session).
void ResetCursor();
// The host's cursor for SYSCUR_MOVE ... SYSCUR_DEFARROW (the arrow), null
// for another number.
HCURSOR SystemCursor(int id);
}  // namespace host
