// installer.exe: installs the package beside it into the chosen host.
#include "ControlIds.h"
#include "Controls.h"
#include "InstallWindow.h"
#include "InstallerApp.h"
#include "InstallerTexts.h"
#include "ReadmeWindow.h"
#include "WideText.h"
#include "Win32Registry.h"
#include "Win32Ui.h"
#include <filesystem>
#include <objbase.h>

#ifndef CARDELS_FAQ_URL
#error "CARDELS_FAQ_URL names the FAQ page the install window links to"
#endif

namespace {

std::filesystem::path ProgramFolder() {
    std::wstring path(MAX_PATH, L'\0');
    for (;;) {
        const DWORD n = GetModuleFileNameW(nullptr, path.data(), DWORD(path.size()));
        if (n < path.size()) {
            path.resize(n);
            break;
        }
        path.resize(path.size() * 2);
    }
    return std::filesystem::path(path).parent_path();
}

// The hidden window that carries the application's title, as the owner of the
// install window.
HWND CreateApplicationWindow() {
    RegisterWindowClass(kAppWindowClass, DefWindowProcW);
    return CreateWindowExW(0, kAppWindowClass, Wide(texts::kAppTitle).c_str(), WS_POPUP, 0, 0, 0, 0, nullptr, nullptr,
                           GetModuleHandleW(nullptr), nullptr);
}

}  // namespace

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int) {
    // The folder browser is a shell dialog and needs COM.
    CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
    HWND application = CreateApplicationWindow();

    Win32Registry registry;
    Win32Ui ui;
    InstallerApp app(registry, ui, ProgramFolder());
    app.start();
    InstallWindow install(app, application, CARDELS_FAQ_URL);
    ReadmeWindow readme(install.hwnd(), app.readme());
    ui.Attach(install.hwnd(), &readme);
    install.Show();

    MSG msg{};
    while (GetMessageW(&msg, nullptr, 0, 0) > 0) {
        if (DialogKeyboard(msg)) continue;
        TranslateMessage(&msg);
        DispatchMessageW(&msg);
    }
    DestroyWindow(application);
    CoUninitialize();
    return int(msg.wParam);
}
