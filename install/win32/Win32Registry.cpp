/*
 * Reads text values from the registry: a key is opened or created, one value is fetched through a
 * shared helper, and the handle is closed again. A missing key, a refused open, a value of another
 * type and an empty text all come back as an empty string, so callers cannot tell them apart.
 */
#include "Win32Registry.h"
#include "WideText.h"
#include <vector>

HKEY RootKey(RegistryRoot root) { return root == RegistryRoot::LocalMachine ? HKEY_LOCAL_MACHINE : HKEY_CURRENT_USER; }

REGSAM ViewAccess(RegistryView view) {
    switch (view) {
    case RegistryView::Bits32: return KEY_WOW64_32KEY;
    case RegistryView::Bits64: return KEY_WOW64_64KEY;
    default: return 0;
    }
}

std::wstring KeyPath(const std::string& key) {
    // The functions refuse a path that starts at a backslash.
    const size_t start = key.find_first_not_of('\\');
    // "\Software\X" gives "Software\X"; backslashes alone give an empty path, which stands for the
    // root itself.
    return start == std::string::npos ? std::wstring() : Wide(std::string_view(key).substr(start));
}

namespace {

// A string value of an open key; other types hold no text for the installer.
std::string QueryText(HKEY key, const std::string& name) {
    const std::wstring wname = Wide(name);
    DWORD type = 0, size = 0;
    if (RegQueryValueExW(key, wname.c_str(), nullptr, &type, nullptr, &size) != ERROR_SUCCESS) return {};
    if (type != REG_SZ && type != REG_EXPAND_SZ) return {};
    // The size is in bytes: 10 bytes make 5 characters, and the sixth, zeroed element ends a text
    // stored without its null.
    std::vector<wchar_t> data(size / sizeof(wchar_t) + 1, L'\0');
    if (RegQueryValueExW(key, wname.c_str(), nullptr, &type, reinterpret_cast<BYTE*>(data.data()), &size) !=
        ERROR_SUCCESS)
        return {};
    std::wstring text(data.data());  // stored strings need not end in a null, nor only once
    if (type == REG_EXPAND_SZ) {
        const DWORD n = ExpandEnvironmentStringsW(text.c_str(), nullptr, 0);
        std::wstring expanded(n, L'\0');
        // n counts the closing null, which assigning from c_str() drops. If expansion fails, the
        // text keeps its variables unexpanded.
        if (n && ExpandEnvironmentStringsW(text.c_str(), expanded.data(), n)) text = expanded.c_str();
    }
    return Utf8(text);
}

}  // namespace

std::string Win32Registry::readText(RegistryRoot root, const std::string& key, const std::string& name,
                                    RegistryView view) {
    HKEY handle = nullptr;
    if (RegOpenKeyExW(RootKey(root), KeyPath(key).c_str(), 0, KEY_READ | ViewAccess(view), &handle) != ERROR_SUCCESS)
        return {};
    std::string text = QueryText(handle, name);
    RegCloseKey(handle);
    return text;
}

std::string Win32Registry::readTextCreatingKey(RegistryRoot root, const std::string& key, const std::string& name) {
    HKEY handle = nullptr;
    // Opens an existing key or creates it with its missing parents; without a view flag the
    // default view applies.
    if (RegCreateKeyExW(RootKey(root), KeyPath(key).c_str(), 0, nullptr, 0, KEY_READ, nullptr, &handle, nullptr) !=
        ERROR_SUCCESS)
        return {};
    std::string text = QueryText(handle, name);
    RegCloseKey(handle);
    return text;
}
