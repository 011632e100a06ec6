/*
 * Shows modal message boxes owned by the host's main window, so the calling command waits until
 * the user has answered.
 */
#include "Confirm.h"
#include "TCardelsResources.h"
#include "cardels/CardelsModule.h"
#include "shared/host/Interface.h"

bool AskWarning(int textId) {
    HWND owner = GetCOREInterface()->GetMAXHWnd();
    return MessageBox(owner, GetString(textId), GetString(IDS_WARNING), MB_YESNO | MB_ICONWARNING) == IDYES;
}

void ShowRefusal(int textId) {
    HWND owner = GetCOREInterface()->GetMAXHWnd();
    MessageBox(owner, GetString(textId), GetString(IDS_WARNING), MB_OK | MB_ICONERROR);
}
