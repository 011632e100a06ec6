#pragma once
#include <string>
#include <windows.h>

class InstallerApp;

// FInstall: the banner, the version list, the root folder with its browse
// button, the FAQ link, "Install" and "Exit".
class InstallWindow {
public:
    InstallWindow(InstallerApp& app, HWND owner, std::string faqUrl);
    ~InstallWindow();
    InstallWindow(const InstallWindow&) = delete;
    InstallWindow& operator=(const InstallWindow&) = delete;

    // Shows the window and fills the folder field for the chosen version.
    void Show();
    HWND hwnd() const { return hwnd_; }
    // Messages of the window, through ObjectWindowProc.
    LRESULT Handle(UINT message, WPARAM wParam, LPARAM lParam);

private:
    void CreateControls();
    void VersionChanged();
    void Install();
    void Exit();
    void Browse();
    void OpenFaq();
    // Installed: exit code 0; cancelled: 1, for whoever started the program and waits.
    void End(int exitCode);

    InstallerApp& app_;
    std::string faqUrl_;
    HWND hwnd_ = nullptr;
    HWND version_ = nullptr;
    HWND dir_ = nullptr;
    HWND faq_ = nullptr;
    HFONT linkFont_ = nullptr;
};
