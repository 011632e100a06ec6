#pragma once
#include "WinTypes.h"
#include <string>
#include <unordered_map>

// A library's string table as its classes read it: each text loaded once by
// number from the module's resources (LoadString) and kept until the
// library is unloaded, so the pointers handed out stay valid.
class StringTable {
public:
    void SetModule(HINSTANCE module) { module_ = module; }
    HINSTANCE Module() const { return module_; }

    // The text of string `id`; "" when the table has none.
    const TCHAR* Get(int id) {
        auto it = loaded_.find(id);
        if (it != loaded_.end()) return it->second.c_str();
        TCHAR buf[512];
        const int n = LoadString(module_, UINT(id), buf, int(sizeof buf));
        if (n <= 0) return "";
        return loaded_.emplace(id, std::string(buf, size_t(n))).first->second.c_str();
    }

private:
    HINSTANCE module_ = nullptr;
    std::unordered_map<int, std::string> loaded_;
};
