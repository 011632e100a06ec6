#pragma once
#include "InstallerUi.h"
#include <windows.h>

class ReadmeWindow;

// Message boxes, the hourglass and the readme window of the Windows program.
class Win32Ui : public InstallerUi {
public:
    // owner: the window message boxes belong to.
    void Attach(HWND owner, ReadmeWindow* readme) {
        owner_ = owner;
        readme_ = readme;
    }

    MessageAnswer message(const std::string& text, const std::string& caption, MessageIcon icon,
                          MessageButtons buttons) override;
    void showReadme(const std::string& text) override;
    std::uintptr_t beginWait() override;
    void endWait(std::uintptr_t previous) override;

private:
    HWND owner_ = nullptr;
    ReadmeWindow* readme_ = nullptr;
};
