#pragma once
#include "Registry.h"
#include <filesystem>
#include <map>
#include <string>

// A registry kept in an INI-style text file, for hosts without a Windows
// registry. Sections are keys with their root, values are name=value lines:
//
//   ; the stand-in host of this machine
//   [HKEY_LOCAL_MACHINE\Software\Autodesk\3DSMAX\10.0\MAX-1:409]
//   InstallDir=/opt/cardelhost
//
// Roots may be written HKEY_LOCAL_MACHINE or HKLM, HKEY_CURRENT_USER or HKCU;
// keys and value names ignore case as the Windows registry does, and a value
// may be enclosed in double quotes. There is one view for every host build.
class IniRegistry : public Registry {
public:
    // An empty registry that lives in memory only.
    IniRegistry() = default;

    // Reads file; answers false with a message naming the file (and the line)
    // when it cannot be read or a line is neither a section, a value, a
    // comment nor blank.
    bool load(const std::filesystem::path& file, std::string& error);

    std::string readText(RegistryRoot root, const std::string& key, const std::string& name,
                         RegistryView view = RegistryView::Default) override;
    // A key created here is also appended to the file it was loaded from.
    std::string readTextCreatingKey(RegistryRoot root, const std::string& key, const std::string& name) override;

    void set(RegistryRoot root, const std::string& key, const std::string& name, const std::string& value);
    bool hasKey(RegistryRoot root, const std::string& key) const;
    void deleteKey(RegistryRoot root, const std::string& key);

private:
    using Values = std::map<std::string, std::string>;  // folded name -> value
    const Values* find(RegistryRoot root, const std::string& key) const;

    std::map<std::string, Values> keys_;  // folded "ROOT\key" -> values
    std::filesystem::path file_;
};
