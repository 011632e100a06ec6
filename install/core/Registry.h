#pragma once
#include <string>

enum class RegistryRoot { LocalMachine, CurrentUser };

// Which half of a 64-bit Windows registry a key is looked up in; ignored
// where there is only one.
enum class RegistryView { Default, Bits32, Bits64 };

// The registry as the installer reads it. Keys are backslash-separated paths
// below the root; texts are UTF-8.
class Registry {
public:
    virtual ~Registry() = default;

    // The text of value `name` in `key`, without creating the key. Empty when
    // the key or the value is missing or the value holds no text.
    virtual std::string readText(RegistryRoot root, const std::string& key, const std::string& name,
                                 RegistryView view = RegistryView::Default) = 0;

    // The same, but the key is created first when it is missing.
    virtual std::string readTextCreatingKey(RegistryRoot root, const std::string& key, const std::string& name) = 0;
};
