/*
 * Builds one window with a read-only memo and a button, and reuses it for each modal showing. A
 * showing refills the memo, disables the owner and runs its own message loop. The window procedure
 * ends that loop by clearing a shared flag, and hides the window rather than destroying it.
 */
#include "ReadmeWindow.h"
#include "ControlIds.h"
#include "Controls.h"
#include "InstallerTexts.h"
#include "WideText.h"

ReadmeWindow::ReadmeWindow(HWND owner, const std::string& text) : owner_(owner) {
    RegisterWindowClass(kReadmeWindowClass, ObjectWindowProc<ReadmeWindow>);
    hwnd_ = CreateFixedWindow(kReadmeWindowClass, texts::kReadmeCaption, kReadmeWidth, kReadmeHeight, owner, 0, this);
    memo_ = AddControl(hwnd_, L"EDIT", "", WS_VSCROLL | ES_MULTILINE | ES_READONLY | ES_AUTOVSCROLL | WS_TABSTOP, 1, 1,
                       477, 401, kIdMemo, WS_EX_CLIENTEDGE);
    AddControl(hwnd_, L"BUTTON", texts::kContinueButton, BS_DEFPUSHBUTTON | WS_TABSTOP, (kReadmeWidth - 100) / 2, 414,
               100, 28, kIdContinue);
    SetText(text);
}

ReadmeWindow::~ReadmeWindow() {
    if (hwnd_) DestroyWindow(hwnd_);
}

void ReadmeWindow::SetText(const std::string& text) {
    // A memo breaks lines only at CR LF; the file may have either ending.
    std::wstring lines;
    for (wchar_t c : Wide(text)) {
        if (c == L'\r') continue;
        // The CR dropped above is written anew before each LF: "a\r\nb" and "a\nb" both become
        // "a\r\nb", while a lone CR vanishes.
        if (c == L'\n') lines += L'\r';
        lines += c;
    }
    SendMessageW(memo_, EM_SETLIMITTEXT, 0, 0);
    SetWindowTextW(memo_, lines.c_str());
}

void ReadmeWindow::ShowModal(const std::string& text) {
    SetText(text);
    EnableWindow(owner_, FALSE);
    ShowWindow(hwnd_, SW_SHOW);
    SetForegroundWindow(hwnd_);
    SetFocus(GetDlgItem(hwnd_, kIdContinue));
    shown_ = true;
    MSG msg;
    while (shown_) {
        const BOOL got = GetMessageW(&msg, nullptr, 0, 0);
        // Zero means WM_QUIT and -1 a failed call; either ends the loop, and the owner is still
        // enabled again below.
        if (got <= 0) {
            if (got == 0) PostQuitMessage(int(msg.wParam));  // the outer loop must see it too
            break;
        }
        if (DialogKeyboard(msg)) continue;
        TranslateMessage(&msg);
        DispatchMessageW(&msg);
    }
    EnableWindow(owner_, TRUE);
}

LRESULT ReadmeWindow::Handle(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_COMMAND:
        if (LOWORD(wParam) == kIdContinue) {
            ShowWindow(hwnd_, SW_HIDE);
            shown_ = false;
        }
        return 0;
    // Answered here because DefWindowProcW would destroy the window, which a later ShowModal
    // needs.
    case WM_CLOSE:
        ShowWindow(hwnd_, SW_HIDE);
        shown_ = false;
        return 0;
    case WM_CTLCOLORSTATIC:
        // The read-only memo keeps the white of a text to be read.
        if (reinterpret_cast<HWND>(lParam) == memo_) {
            // The colour fills behind the characters and the brush the rest, so both are set. The
            // system owns this brush; it must not be deleted.
            SetBkColor(reinterpret_cast<HDC>(wParam), GetSysColor(COLOR_WINDOW));
            return reinterpret_cast<LRESULT>(GetSysColorBrush(COLOR_WINDOW));
        }
        break;
    }
    return DefWindowProcW(hwnd_, message, wParam, lParam);
}
