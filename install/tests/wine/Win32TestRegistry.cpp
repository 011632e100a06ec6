// The registry of the Windows tests: the real one of a throw-away Wine
// prefix. The keys the installer reads are cleared when a test starts and
// put back as they were when it ends.
#include "HostFolders.h"
#include "InstallerTestSupport.h"
#include "WideText.h"
#include "Win32Registry.h"
#include <gtest/gtest.h>
#include <optional>
#include <vector>

namespace {

// Clear() deletes this key under LocalMachine, in both registry views.
const char* const kHostKeys = "Software\\Autodesk\\3DSMAX";

struct SavedValue {
    std::wstring name;
    DWORD type;
    std::vector<BYTE> data;
};

// The values of a key without sub-keys, or nothing when the key is missing.
std::optional<std::vector<SavedValue>> SaveValues(HKEY root, const std::wstring& key) {
    HKEY handle;
    if (RegOpenKeyExW(root, key.c_str(), 0, KEY_READ, &handle) != ERROR_SUCCESS) return std::nullopt;
    std::vector<SavedValue> values;
    // Runs until RegEnumValueW fails, which also marks the end of the list. nameSize is set again
    // in each round, because the call replaces the buffer size with the length of the name it
    // found.
    for (DWORD i = 0;; ++i) {
        wchar_t name[16384];
        DWORD nameSize = 16384, type = 0, dataSize = 0;
        // Without a data buffer the call still reports the size in bytes. That sizes the vector,
        // and RegQueryValueExW then fetches the bytes by name.
        if (RegEnumValueW(handle, i, name, &nameSize, nullptr, &type, nullptr, &dataSize) != ERROR_SUCCESS) break;
        SavedValue v{std::wstring(name, nameSize), type, std::vector<BYTE>(dataSize)};
        RegQueryValueExW(handle, v.name.c_str(), nullptr, nullptr, v.data.data(), &dataSize);
        values.push_back(std::move(v));
    }
    RegCloseKey(handle);
    return values;
}

void DeleteTree(HKEY root, const std::wstring& key, REGSAM view) {
    HKEY parent;
    // Splits the path at its last backslash: Software\Autodesk\3DSMAX gives the parent
    // Software\Autodesk and the leaf 3DSMAX. The key must contain a backslash.
    const size_t cut = key.rfind(L'\\');
    if (RegOpenKeyExW(root, key.substr(0, cut).c_str(), 0, KEY_ALL_ACCESS | view, &parent) != ERROR_SUCCESS) return;
    RegDeleteTreeW(parent, key.substr(cut + 1).c_str());
    RegDeleteKeyExW(parent, key.substr(cut + 1).c_str(), view, 0);
    RegCloseKey(parent);
}

class Win32TestRegistry : public TestRegistry {
public:
    // The values are saved in the initialiser, before Clear() in the body deletes the key they
    // come from.
    Win32TestRegistry() : shellFolders_(SaveValues(HKEY_CURRENT_USER, KeyPath(kShellFoldersKey))) { Clear(); }

    ~Win32TestRegistry() override {
        Clear();
        // No vector means the key was missing at the start, so it stays deleted. An empty vector
        // means it existed without values, and it is made again.
        if (!shellFolders_) return;
        HKEY handle;
        if (RegCreateKeyExW(HKEY_CURRENT_USER, KeyPath(kShellFoldersKey).c_str(), 0, nullptr, 0, KEY_WRITE, nullptr,
                            &handle, nullptr) != ERROR_SUCCESS)
            return;
        // Type and bytes go back as they were read, so a REG_EXPAND_SZ value keeps its unexpanded
        // text.
        for (const SavedValue& v : *shellFolders_)
            RegSetValueExW(handle, v.name.c_str(), 0, v.type, v.data.data(), DWORD(v.data.size()));
        RegCloseKey(handle);
    }

    Registry& Reader() override { return registry_; }

    void Set(RegistryRoot root, const std::string& key, const std::string& name, const std::string& value,
             RegistryView view) override {
        HKEY handle;
        // ASSERT_EQ returns from the function on failure, so the lines below run only with an open
        // handle. It needs a function that returns void.
        ASSERT_EQ(RegCreateKeyExW(RootKey(root), KeyPath(key).c_str(), 0, nullptr, 0, KEY_WRITE | ViewAccess(view),
                                  nullptr, &handle, nullptr),
                  ERROR_SUCCESS);
        const std::wstring text = Wide(value);
        // The size counts bytes and includes the terminator: six characters take (6 + 1) * 2 = 14
        // bytes.
        RegSetValueExW(handle, Wide(name).c_str(), 0, REG_SZ, reinterpret_cast<const BYTE*>(text.c_str()),
                       DWORD((text.size() + 1) * sizeof(wchar_t)));
        RegCloseKey(handle);
    }

    void DeleteKey(RegistryRoot root, const std::string& key) override {
        // Set() can write to either view, so a key has to be removed from both.
        for (RegistryView view : {RegistryView::Bits32, RegistryView::Bits64})
            DeleteTree(RootKey(root), KeyPath(key), ViewAccess(view));
    }

    bool HasKey(RegistryRoot root, const std::string& key) override {
        HKEY handle;
        if (RegOpenKeyExW(RootKey(root), KeyPath(key).c_str(), 0, KEY_READ, &handle) != ERROR_SUCCESS) return false;
        RegCloseKey(handle);
        return true;
    }

    bool HasViews() const override { return true; }

private:
    void Clear() {
        DeleteKey(RegistryRoot::LocalMachine, kHostKeys);
        DeleteKey(RegistryRoot::CurrentUser, kShellFoldersKey);
    }

    Win32Registry registry_;
    std::optional<std::vector<SavedValue>> shellFolders_;
};

}  // namespace

std::unique_ptr<TestRegistry> MakeTestRegistry() { return std::make_unique<Win32TestRegistry>(); }
