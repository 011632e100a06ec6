/*
 * Dispatches a render to the scanline renderer or to a function from a process-wide list of names
 * and functions. Names are lower-cased both when stored and when looked up, so plain string
 * equality ignores case. A renderer must be installed before a render names it, else RenderWith
 * fails with the list of known names.
 */
#include "RenderWith.h"
#include <algorithm>
#include <cctype>
#include <utility>
#include <vector>

namespace host {
namespace {
constexpr const char* kScanline = "scanline";

// The installed renderers, in the order they were installed.
std::vector<std::pair<std::string, RenderFunction>>& Renderers() {
    // Created on first use and not destroyed, so another file's static initialiser can already
    // install into it.
    static auto* r = new std::vector<std::pair<std::string, RenderFunction>>;
    return *r;
}

std::string Lower(std::string s) {
    // tolower is undefined for negative values, hence the unsigned char.
    for (char& c : s) c = char(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

// "scanline" and "mental ray", or "a", "b" and "c": the names as an error lists them.
std::string KnownNames() {
    std::vector<std::string> names{kScanline};
    for (const auto& r : Renderers()) names.push_back(r.first);
    std::string s;
    for (size_t i = 0; i < names.size(); ++i)
        s += (i == 0 ? "" : i + 1 == names.size() ? " and " : ", ") + ("\"" + names[i] + "\"");
    return names.size() == 1 ? "the renderer is " + s : "the renderers are " + s;
}
}  // namespace

void InstallRenderer(const std::string& name, RenderFunction render) {
    const std::string key = Lower(name);
    auto& rs = Renderers();
    auto it = std::find_if(rs.begin(), rs.end(), [&](const auto& r) { return r.first == key; });
    if (it != rs.end()) it->second = render;
    else rs.emplace_back(key, render);
}

bool RenderWith(const RenderSettings& s, Image& image, std::string& error, RenderStats* stats) {
    const std::string name = Lower(s.renderer);
    // Tested before the list, so "scanline" means RenderScene even if a function was installed
    // under that name.
    if (name.empty() || name == kScanline) return RenderScene(s, image, error, stats);
    for (const auto& [known, render] : Renderers())
        if (known == name) return render(s, image, error, stats);
    error = "render: there is no renderer \"" + s.renderer + "\" (" + KnownNames() + ")";
    return false;
}
}  // namespace host
