#pragma once
#include "shared/host/Interface.h"

// The "About" page every class of the library shows in the command panel,
// rolled up at first. Its heading control holds the class's display name in
// the dialog; the page appends a blank and the library's version to it when
// it opens, and passes mouse drags on to the panel so that it scrolls.
HWND AddAboutRollup(IObjParam* ip, int dialogID, int headingID);

// Removes the page, if open, and forgets its handle.
void RemoveAboutRollup(IObjParam* ip, HWND& page);
