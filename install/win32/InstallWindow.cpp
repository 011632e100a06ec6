/*
 * Shows the install form and turns its messages into calls on InstallerApp. Construction builds
 * the hidden window and its controls, and Show() must follow to display it and fill in the folder.
 * A version choice goes to the application, which supplies the folder for the field; the field's
 * text goes back only when Install is pressed. When the application accepts an install or exit
 * click, the window hides and a quit message ends the message loop with the exit code.
 */
#include "InstallWindow.h"
#include "Banner.h"
#include "ControlIds.h"
#include "Controls.h"
#include "InstallerApp.h"
#include "InstallerTexts.h"
#include "VersionTable.h"
#include "WideText.h"
#include <shellapi.h>
#include <shlobj.h>

InstallWindow::InstallWindow(InstallerApp& app, HWND owner, std::string faqUrl)
    : app_(app), faqUrl_(std::move(faqUrl)) {
    // The class must exist before the window is created. Until hwnd_ is assigned, messages go to
    // DefWindowProcW, and only then can CreateControls() use it as the parent.
    RegisterWindowClass(kInstallWindowClass, ObjectWindowProc<InstallWindow>);
    // Its owner, the application window, stays hidden; this one takes the taskbar.
    hwnd_ = CreateFixedWindow(kInstallWindowClass, texts::kInstallCaption, kInstallWidth, kInstallHeight, owner,
                              WS_EX_APPWINDOW, this);
    CreateControls();
}

InstallWindow::~InstallWindow() {
    // Destroying the window also destroys its controls, so the link font is deleted after the
    // control that uses it is gone.
    if (hwnd_) DestroyWindow(hwnd_);
    if (linkFont_) DeleteObject(linkFont_);
}

void InstallWindow::CreateControls() {
    // The fields end at 206 + 182 = 388, which leaves the same margin of 12 on the right of the
    // 400 wide window as on the left.
    const int labelX = 12, fieldX = 206, fieldW = 182;
    // Two lines for each label: where MS Sans Serif is missing, the font that
    // stands in for it is wider.
    AddControl(hwnd_, L"STATIC", texts::kVersionLabel, SS_LEFT, labelX, 168, fieldX - labelX - 4, 28, -1);
    // The height of 220 includes the opened list, not just the closed field.
    version_ = AddControl(hwnd_, L"COMBOBOX", "", CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP, fieldX, 172, fieldW, 220,
                          kIdVersion);
    // Items are added in table order and the list isn't sorted, so an item's index is also its
    // index in the version table.
    for (const HostVersion& v : versionTable())
        SendMessageW(version_, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(Wide(v.listText).c_str()));
    SendMessageW(version_, CB_SETCURSEL, WPARAM(app_.version()), 0);

    AddControl(hwnd_, L"STATIC", texts::kDirLabel, SS_LEFT, labelX, 204, fieldX - labelX - 4, 28, -1);
    dir_ = AddControl(hwnd_, L"EDIT", app_.dir(), ES_AUTOHSCROLL | WS_TABSTOP, fieldX, 208, fieldW - 24, 21, kIdDir,
                      WS_EX_CLIENTEDGE);
    AddControl(hwnd_, L"BUTTON", "...", BS_PUSHBUTTON | WS_TABSTOP, fieldX + fieldW - 22, 208, 22, 21, kIdBrowse);

    AddControl(hwnd_, L"STATIC", texts::kFaqLabel, SS_LEFT, labelX, 244, kInstallWidth - 2 * labelX, 16, -1);
    // SS_NOTIFY makes the static control report clicks to its parent; without it the link would
    // not react.
    faq_ = AddControl(hwnd_, L"STATIC", faqUrl_, SS_LEFT | SS_NOTIFY, labelX, 262, kInstallWidth - 2 * labelX, 16,
                      kIdFaq);
    LOGFONTW lf{};
    // The link font is an underlined copy of the shared dialog font. The copy belongs to this
    // window, while the original stays untouched.
    GetObjectW(DialogFont(), sizeof lf, &lf);
    lf.lfUnderline = TRUE;
    linkFont_ = CreateFontIndirectW(&lf);
    SendMessageW(faq_, WM_SETFONT, reinterpret_cast<WPARAM>(linkFont_), FALSE);

    // Two buttons of 88 with a gap of 8 take 184, so starting at 108 centres them in 400.
    AddControl(hwnd_, L"BUTTON", texts::kInstallButton, BS_DEFPUSHBUTTON | WS_TABSTOP, 108, 302, 88, 28, kIdInstall);
    AddControl(hwnd_, L"BUTTON", texts::kExitButton, BS_PUSHBUTTON | WS_TABSTOP, 204, 302, 88, 28, kIdExit);
}

void InstallWindow::Show() {
    ShowWindow(hwnd_, SW_SHOW);
    UpdateWindow(hwnd_);
    SetFocus(version_);
    // CB_SETCURSEL sends no CBN_SELCHANGE, so the first version's folder has to be fetched by an
    // explicit call.
    VersionChanged();
}

void InstallWindow::VersionChanged() {
    const LRESULT index = SendMessageW(version_, CB_GETCURSEL, 0, 0);
    // With nothing chosen the application keeps its version. The folder field is rewritten in
    // either case and loses text typed there.
    if (index != CB_ERR) app_.versionChange(int(index));
    SetWindowTextW(dir_, Wide(app_.dir()).c_str());
}

void InstallWindow::Install() {
    // Typing in the field isn't followed as it happens, so the application has to get the current
    // text before the click is handled.
    app_.setDir(Utf8(WindowText(dir_)));
    if (app_.installClick()) End(0);
}

void InstallWindow::Exit() {
    if (app_.exitClick()) End(1);
}

void InstallWindow::End(int exitCode) {
    // The window is only hidden here; the destructor destroys it.
    ShowWindow(hwnd_, SW_HIDE);
    PostQuitMessage(exitCode);
}

namespace {

int CALLBACK BrowseStart(HWND dialog, UINT message, LPARAM, LPARAM start) {
    // The dialog can take a selection only once it is initialised. TRUE says that start is a path
    // string and not an item list.
    if (message == BFFM_INITIALIZED && start) SendMessageW(dialog, BFFM_SETSELECTIONW, TRUE, start);
    return 0;
}

}  // namespace

void InstallWindow::Browse() {
    // Both strings must stay alive until SHBrowseForFolderW returns, because info holds only
    // pointers to their text.
    const std::wstring current = WindowText(dir_);
    const std::wstring title = Wide(texts::kDirLabel);
    BROWSEINFOW info{};
    info.hwndOwner = hwnd_;
    info.lpszTitle = title.c_str();
    info.ulFlags = BIF_RETURNONLYFSDIRS | BIF_NEWDIALOGSTYLE;
    info.lpfn = BrowseStart;
    info.lParam = reinterpret_cast<LPARAM>(current.c_str());
    // Cancel returns null and leaves the field alone. A chosen item list belongs to the caller, so
    // it is freed even when it has no file system path.
    if (PIDLIST_ABSOLUTE chosen = SHBrowseForFolderW(&info)) {
        wchar_t path[MAX_PATH] = {};
        if (SHGetPathFromIDListW(chosen, path)) SetWindowTextW(dir_, path);
        CoTaskMemFree(chosen);
    }
}

void InstallWindow::OpenFaq() {
    // Only a web address is handed to the shell, never a program or a file.
    if (faqUrl_.rfind("https://", 0) == 0 || faqUrl_.rfind("http://", 0) == 0)
        ShellExecuteW(hwnd_, L"open", Wide(faqUrl_).c_str(), nullptr, nullptr, SW_SHOWNORMAL);
}

LRESULT InstallWindow::Handle(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_PAINT: {
        PAINTSTRUCT ps;
        // BeginPaint also marks the window as painted; without it WM_PAINT would keep coming back.
        HDC dc = BeginPaint(hwnd_, &ps);
        DrawBanner(dc, RECT{0, 0, kInstallWidth, kBannerHeight});
        EndPaint(hwnd_, &ps);
        return 0;
    }
    case WM_COMMAND:
        switch (LOWORD(wParam)) {
        case kIdVersion:
            // The list also reports events such as gaining focus or opening under this id, and
            // those must not overwrite the folder field.
            if (HIWORD(wParam) == CBN_SELCHANGE) VersionChanged();
            return 0;
        case kIdInstall: Install(); return 0;
        case kIdExit: Exit(); return 0;
        case kIdBrowse: Browse(); return 0;
        case kIdFaq:
            if (HIWORD(wParam) == STN_CLICKED) OpenFaq();
            return 0;
        }
        break;
    case WM_CLOSE:
        // There is no close box; Alt+F4 asks like "Exit" does.
        Exit();
        // Returning here keeps DefWindowProcW from destroying the window when the user decides to
        // stay.
        return 0;
    case WM_CTLCOLORSTATIC:
        if (reinterpret_cast<HWND>(lParam) == faq_) {
            HDC dc = reinterpret_cast<HDC>(wParam);
            SetTextColor(dc, RGB(0, 0, 255));
            SetBkColor(dc, GetSysColor(COLOR_BTNFACE));
            // The control's background is painted with the returned brush. It is a system brush,
            // so it must not be deleted.
            return reinterpret_cast<LRESULT>(GetSysColorBrush(COLOR_BTNFACE));
        }
        break;
    case WM_SETCURSOR:
        if (reinterpret_cast<HWND>(wParam) == faq_) {
            SetCursor(LoadCursorW(nullptr, IDC_HAND));
            // TRUE stops further handling, which would otherwise set the arrow cursor again.
            return TRUE;
        }
        break;
    }
    return DefWindowProcW(hwnd_, message, wParam, lParam);
}
