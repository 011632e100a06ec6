#pragma once
#include "shared/host/CommandMode.h"
#include <string>

namespace host {
// The stack of command modes; the top one gets the mouse. The stack is never
// empty: the host's select mode stands in when everything else has left.
// Changing the top ends the old mode (ExitMode), brings the new one's work to
// the foreground when it asks (ChangeFG), starts it (EnterMode) and cuts
// short a mouse cycle of the old mode.
CommandMode* CurrentMode();
void PushMode(CommandMode* m);
void SetMode(CommandMode* m);
void PopMode();
// Takes every entry of m off the stack (its owner is about to delete it).
void RemoveMode(CommandMode* m);
int ModeStackSize();
CommandMode* ModeStackEntry(int i);  // 0 is the top
// A standard mode (CID_OBJMOVE ... CID_OBJSELECT): at a sub-object level the
// one the object handed over, otherwise the host's own for nodes.
void SetStandardMode(int cid, bool push);
// Which standard mode m is, in either form (0: none).
int StandardModeOf(CommandMode* m);
// Names scripts know the standard modes by: "move", "rotate", "scale"
// (non-uniform), "uscale", "squash", "select"; 0 for another name.
int StandardModeByName(const std::string& name);
const char* StandardModeName(int cid);
// Back to the start: the host's select mode alone.
void ResetModes();
}  // namespace host
