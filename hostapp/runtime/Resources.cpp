/*
 * Keeps the dialogs and strings each module registers, by module handle, and looks them up by id.
 * A miss gives null for a dialog and length 0 for a text. Registering a module again replaces what
 * it had.
 */
#include "shared/host/Resources.h"
#include <algorithm>
#include <cstring>
#include <map>

namespace {
std::map<HINSTANCE, ModuleResources>& Modules() {
    static auto* m = new std::map<HINSTANCE, ModuleResources>;
    return *m;
}
}  // namespace

void RegisterModuleResources(HINSTANCE module, const ModuleResources& res) { Modules()[module] = res; }

const DialogTemplate* FindDialogTemplate(HINSTANCE module, int id) {
    auto it = Modules().find(module);
    if (it == Modules().end()) return nullptr;
    for (const DialogTemplate& d : it->second.dialogs)
        if (d.id == id) return &d;
    return nullptr;
}

int LoadString(HINSTANCE module, UINT id, TCHAR* buf, int size) {
    if (!buf || size <= 0) return 0;
    buf[0] = 0;
    auto it = Modules().find(module);
    if (it == Modules().end()) return 0;
    for (const StringResource& s : it->second.strings) {
        if (s.id != id || !s.text) continue;
        // One place is kept for the closing zero: a buffer of 8 takes at most 7 bytes of text.
        size_t n = std::min(std::strlen(s.text), size_t(size - 1));
        std::memcpy(buf, s.text, n);
        buf[n] = 0;
        return int(n);
    }
    return 0;
}
