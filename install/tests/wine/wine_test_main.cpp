// The Windows build of the installer checks. They rewrite registry keys of
// the host and the shell folders, so they run only inside Wine, where the
// prefix is made for them and thrown away afterwards.
#include <cstdio>
#include <gtest/gtest.h>
#include <windows.h>

int main(int argc, char** argv) {
    HMODULE ntdll = GetModuleHandleW(L"ntdll.dll");
    if (!ntdll || !GetProcAddress(ntdll, "wine_get_version")) {
        std::fprintf(stderr, "installer_core_tests.exe rewrites registry keys; run it in a throw-away Wine prefix\n");
        return 1;
    }
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
