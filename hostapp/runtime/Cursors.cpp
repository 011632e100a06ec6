#include "Cursors.h"
#include "CoreInterface.h"
#include "shared/host/WinTypes.h"

// The system cursors: a cursor handle points at one of these entries.
struct HCURSOR__ {
    WORD id;
    const char* name;
};

namespace {
HCURSOR__ gSystem[] = {{32512, "arrow"}, {32513, "ibeam"}, {32514, "wait"}, {32515, "cross"}};
// The host's own cursors for its command modes (SYSCUR_MOVE ... SYSCUR_SELECT),
// which no LoadCursor hands out.
HCURSOR__ gModes[] = {{1, "move"}, {2, "rotate"}, {3, "uscale"}, {4, "nuscale"}, {5, "squash"}, {6, "select"}};
HCURSOR gShown = &gSystem[0];

const char* NameOf(HCURSOR c) {
    if (!c) return "none";
    for (HCURSOR__& s : gSystem)
        if (&s == c) return s.name;
    for (HCURSOR__& s : gModes)
        if (&s == c) return s.name;
    return "unknown";  // not a handle the host gave out
}
}  // namespace

HCURSOR LoadCursor(HINSTANCE module, LPCSTR name) {
    // A system cursor is named by a number below 0x10000, never by a string.
    const uintptr_t id = reinterpret_cast<uintptr_t>(name);
    if (module || id > 0xFFFF) return nullptr;
    for (HCURSOR__& c : gSystem)
        if (c.id == id) return &c;
    return nullptr;
}

HCURSOR SetCursor(HCURSOR cursor) {
    HCURSOR previous = gShown;
    gShown = cursor;
    host::Status().cursors.push_back(NameOf(cursor));
    return previous;
}

HCURSOR GetCursor() { return gShown; }

namespace host {
void ResetCursor() { gShown = &gSystem[0]; }

HCURSOR SystemCursor(int id) {
    if (id == 7) return &gSystem[0];  // SYSCUR_DEFARROW
    return id >= 1 && id <= 6 ? &gModes[id - 1] : nullptr;
}
}  // namespace host
