#pragma once
#include "Registry.h"
#include <windows.h>

// The Windows registry.
class Win32Registry : public Registry {
public:
    std::string readText(RegistryRoot root, const std::string& key, const std::string& name,
                         RegistryView view = RegistryView::Default) override;
    std::string readTextCreatingKey(RegistryRoot root, const std::string& key, const std::string& name) override;
};

HKEY RootKey(RegistryRoot root);
// KEY_WOW64_32KEY or KEY_WOW64_64KEY for a view, nothing for the default one.
REGSAM ViewAccess(RegistryView view);
// The key path as the registry functions take it: relative to its root.
std::wstring KeyPath(const std::string& key);
