/*
 * Answers the installer's requests with message boxes, a modal readme and the wait cursor; before
 * Attach, boxes have no owner and the readme is skipped.
 */
#include "Win32Ui.h"
#include "ReadmeWindow.h"
#include "WideText.h"

MessageAnswer Win32Ui::message(const std::string& text, const std::string& caption, MessageIcon icon,
                               MessageButtons buttons) {
    UINT type = buttons == MessageButtons::YesNo ? MB_YESNO : MB_OK;
    switch (icon) {
    case MessageIcon::Error: type |= MB_ICONERROR; break;
    case MessageIcon::Warning: type |= MB_ICONWARNING; break;
    case MessageIcon::Question: type |= MB_ICONQUESTION; break;
    case MessageIcon::None: break;
    }
    switch (MessageBoxW(owner_, Wide(text).c_str(), Wide(caption).c_str(), type)) {
    case IDYES: return MessageAnswer::Yes;
    case IDNO: return MessageAnswer::No;
    // Also reached when MessageBoxW fails and returns 0, even for a Yes/No question.
    default: return MessageAnswer::Ok;
    }
}

void Win32Ui::showReadme(const std::string& text) {
    if (readme_) readme_->ShowModal(text);
}

std::uintptr_t Win32Ui::beginWait() {
    // SetCursor returns the cursor it replaces; endWait needs that value, so nested waits must end
    // in reverse order.
    return reinterpret_cast<std::uintptr_t>(SetCursor(LoadCursorW(nullptr, IDC_WAIT)));
}

void Win32Ui::endWait(std::uintptr_t previous) { SetCursor(reinterpret_cast<HCURSOR>(previous)); }
