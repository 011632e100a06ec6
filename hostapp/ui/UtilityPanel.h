#pragma once
#include "shared/host/ClassDesc.h"
#include <string>

class UtilityObj;

namespace host {
// The command panel's Utilities tab: one utility open at a time, in place
// of an object being edited. Opening a utility closes what the panel showed
// (an object or another utility): the open one hears EndEditParams, the new
// one BeginEditParams with the core interface and the panel's IUtil. The
// instance is the one its class descriptor's Create answers.
//
// Answers false with a message when the class is no utility or makes no
// utility object.
bool PanelOpenUtility(ClassDesc* cd, std::string& error);
// Closes the open utility, if any (EndEditParams).
void PanelCloseUtility();
// A reset or the host's end closes the open utility; at start-up (with the
// panel's services).
void InstallUtilityPanelHandlers();
// The open utility and its class; null when none is open.
UtilityObj* PanelUtility();
ClassDesc* PanelUtilityClass();
}  // namespace host
