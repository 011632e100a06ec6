#pragma once
#include "cardels/surf/core/InternalErrors.h"
#include "cardels/surf/core/WaitCursor.h"

// The host's services as the surface core asks for them: its internal errors
// go to the host's assertion service with their source file and line, and
// its wait cursor is the host's. Main thread only.
InternalErrors& HostInternalErrors();
WaitCursor& HostWaitCursor();
