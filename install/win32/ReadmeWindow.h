#pragma once
#include <string>
#include <windows.h>

// FReadme: the readme text in a memo and "Continue", shown modally after a
// successful install.
class ReadmeWindow {
public:
    ReadmeWindow(HWND owner, const std::string& text);
    ~ReadmeWindow();
    ReadmeWindow(const ReadmeWindow&) = delete;
    ReadmeWindow& operator=(const ReadmeWindow&) = delete;

    // Returns once the user pressed "Continue"; the owner is disabled meanwhile.
    void ShowModal(const std::string& text);
    HWND hwnd() const { return hwnd_; }
    // Messages of the window, through ObjectWindowProc.
    LRESULT Handle(UINT message, WPARAM wParam, LPARAM lParam);

private:
    void SetText(const std::string& text);

    HWND owner_;
    HWND hwnd_ = nullptr;
    HWND memo_ = nullptr;
    bool shown_ = false;
};
