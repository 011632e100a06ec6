#pragma once
// The plain Win32 pieces both installer windows are made of.
#include <string>
#include <windows.h>

// The windows' font: 8-point MS Sans Serif.
HFONT DialogFont();

// A fixed dialog frame without border icons, client area width x height,
// centred on the screen, hidden. self comes back to the class's window
// procedure through WindowSelf.
HWND CreateFixedWindow(const wchar_t* windowClass, const std::string& caption, int width, int height, HWND owner,
                       DWORD extraExStyle, void* self);

// Registers a window class with the dialog face colour and the arrow cursor.
void RegisterWindowClass(const wchar_t* name, WNDPROC proc);

// The self pointer given to CreateFixedWindow (stored while the window is created).
void* WindowSelf(HWND hwnd, UINT message, LPARAM lParam);

// The window procedure of a class whose windows carry their object: hands
// each message to Window::Handle once the window is made.
template <class Window>
LRESULT CALLBACK ObjectWindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    auto* self = static_cast<Window*>(WindowSelf(hwnd, message, lParam));
    if (self && self->hwnd() == hwnd) return self->Handle(message, wParam, lParam);
    return DefWindowProcW(hwnd, message, wParam, lParam);
}

// A child control in the dialog font.
HWND AddControl(HWND parent, const wchar_t* controlClass, const std::string& text, DWORD style, int x, int y,
                int width, int height, int id, DWORD exStyle = 0);

std::wstring WindowText(HWND hwnd);

// Hands keyboard navigation (Tab, Enter, Escape) to the active window;
// true when the message was used up.
bool DialogKeyboard(MSG& msg);
