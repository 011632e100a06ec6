#pragma once
// Identities of the installer's windows and controls; the Wine checks find
// them by the same numbers.
#include <windows.h>

inline constexpr wchar_t kAppWindowClass[] = L"CardelsInstallApplication";
inline constexpr wchar_t kInstallWindowClass[] = L"CardelsInstallWindow";
inline constexpr wchar_t kReadmeWindowClass[] = L"CardelsReadmeWindow";

// Install window. Install answers Enter and Exit answers Escape.
inline constexpr int kIdVersion = 101;
inline constexpr int kIdDir = 102;
inline constexpr int kIdBrowse = 103;
inline constexpr int kIdFaq = 104;
inline constexpr int kIdInstall = IDOK;
inline constexpr int kIdExit = IDCANCEL;

// Readme window.
inline constexpr int kIdMemo = 201;
inline constexpr int kIdContinue = IDOK;

// Client areas.
inline constexpr int kInstallWidth = 400, kInstallHeight = 349;
inline constexpr int kBannerHeight = 156;
inline constexpr int kReadmeWidth = 479, kReadmeHeight = 454;
