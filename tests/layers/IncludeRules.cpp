/*
 * Sorts project paths into zones and judges each include by the zones at its two ends.
 * projectIncludes walks the tree and yields the edges; brokenRule passes both paths of an edge to
 * zoneOf and returns the first rule that the pair breaks, or an empty string. Paths must be
 * relative to the project root and use forward slashes, because the zones are found by comparing
 * prefixes. For two files of the host, the table of parts decides as well.
 */
#include "IncludeRules.h"
#include "SharedValueHeaders.h"

#include <algorithm>
#include <array>
#include <fstream>
#include <regex>
#include <string_view>

namespace fs = std::filesystem;

namespace layers {
namespace {

bool startsWith(std::string_view s, std::string_view prefix) { return s.substr(0, prefix.size()) == prefix; }

// The plug-in libraries; each may include only itself, the shared headers
// and pure cores.
constexpr std::array kPlugins{"cardels/", "umbrex/", "ashader/", "arb2card/", "arbcam/"};

// The parts of the stand-in host, each with the parts it uses (separated by
// spaces), as hostapp/CMakeLists.txt declares them; the build writes them
// out. A part may include itself and the parts it uses, nothing else.
struct HostPart {
    std::string_view name;
    std::string_view uses;
};
constexpr HostPart kHostParts[] = {
#include "HostParts.inc"
};

// The pointer leads into the constant table, so it stays valid; a name that is not in the table
// gives null.
const HostPart* hostPart(std::string_view name) {
    for (const HostPart& p : kHostParts)
        if (p.name == name) return &p;
    return nullptr;
}

// Compares whole words of the list, so a part is not matched by the beginning of a longer name.
// Only the part's own list counts: what a used part uses in turn is not followed.
bool hostUses(const HostPart& part, std::string_view used) {
    if (part.name == used) return true;
    std::string_view rest = part.uses;
    while (!rest.empty()) {
        const size_t space = rest.find(' ');
        // For the last word space is npos, and substr then takes all that is left.
        if (rest.substr(0, space) == used) return true;
        rest = space == std::string_view::npos ? std::string_view() : rest.substr(space + 1);
    }
    return false;
}

bool isTestOrBench(const std::string& p) {
    return p.find("/tests/") != std::string::npos || startsWith(p, "tests/") || startsWith(p, "bench/") ||
           startsWith(p, "hosted_tests/") || startsWith(p, "fuzz/") || startsWith(p, "examples/");
}

bool isCore(const std::string& p) { return p.find("/core/") != std::string::npos; }

}  // namespace

// The order of the tests matters. Test folders come first, so a test inside a plug-in or the host
// has no zone, and the listed value headers must be found before the general shared/ prefix claims
// them.
std::string zoneOf(const std::string& p) {
    if (isTestOrBench(p)) return "";
    if (std::find(kSharedValues.begin(), kSharedValues.end(), p) != kSharedValues.end()) return "shared-values";
    if (startsWith(p, "shared/mray/")) return "shared-mray";
    if (startsWith(p, "shared/")) return "shared-binding";
    if (startsWith(p, "install/")) return isCore(p) ? "install-core" : "install";
    if (startsWith(p, "hostapp/")) {
        // The part is the first folder below hostapp/, even for a file in a core folder:
        // hostapp/render/core/ShadowMap.h gives "host:render". A file directly in hostapp/ gives
        // "host:" with no name.
        const std::string rest = p.substr(8);
        const auto slash = rest.find('/');
        return slash == std::string::npos ? "host:" : "host:" + rest.substr(0, slash);
    }
    // The zone "core" does not name its plug-in, so the pure cores of different plug-ins may
    // include each other.
    for (const char* plugin : kPlugins)
        if (startsWith(p, plugin)) return isCore(p) ? "core" : std::string("plugin:") + plugin;
    return "";
}

// An edge with an end outside the zones is allowed. Otherwise the rules are tried in order and the
// first one broken is reported.
std::string brokenRule(const IncludeEdge& e) {
    const std::string from = zoneOf(e.from), to = zoneOf(e.to);
    if (from.empty() || to.empty()) return "";
    // The shader interface stands between the shader renderer and the shader
    // libraries, which see it without seeing each other.
    if (from == "shared-mray" && to != "shared-mray") return "the shader interface includes nothing of the project";
    if (to == "shared-mray" && from != "shared-mray" && from != "plugin:ashader/" && from != "host:mray")
        return "only the shader renderer and the shader libraries see the shader interface";
    if (from == "shared-values" && to != "shared-values") return "a shared value type includes only other value types";
    // The prefix also covers "shared-mray", but the rule on the shader interface above has already
    // refused that.
    if (from == "shared-binding" && !startsWith(to, "shared-")) return "shared/ includes nothing outside shared/";
    if (from == "core" && to != "shared-values" && to != "core")
        return "a pure core sees only shared values and pure cores (no host binding, no host, no adapter)";
    if (from == "install-core" && to != "install-core" && to != "shared-values")
        return "the installer's core sees only itself";
    if (startsWith(from, "plugin:")) {
        if (startsWith(to, "host:")) return "a plug-in sees the host only through shared/host/";
        if (startsWith(to, "plugin:") && to != from) return "a plug-in library includes no other plug-in library";
        if (startsWith(to, "install")) return "a plug-in includes nothing of the installer";
    }
    if (startsWith(from, "host:")) {
        if (startsWith(to, "plugin:") || to == "core") return "the host knows no plug-in at compile time";
        if (startsWith(to, "host:")) {
            // substr(5) drops "host:". The views point into from and to, which live until the
            // function returns.
            const HostPart* a = hostPart(std::string_view(from).substr(5));
            const HostPart* b = hostPart(std::string_view(to).substr(5));
            // Must come before the lookup in the list, which reads through both pointers.
            if (!a || !b) return "every file of hostapp/ belongs to one of its parts";
            if (!hostUses(*a, b->name))
                return "a part of the host includes only itself and the parts it uses (hostapp/CMakeLists.txt)";
        }
    }
    if (from == "install" && (startsWith(to, "host:") || startsWith(to, "plugin:") || to == "core"))
        return "the installer is a program of its own";
    return "";
}

std::vector<IncludeEdge> projectIncludes(const fs::path& root) {
    // Folders that targets put on their include path as they are; a header
    // there is spelled by its bare name.
    static const std::array plainRoots{"install/core", "install/win32", "install/tests"};
    // The last quote is escaped because a bracket followed directly by a quote would end the raw
    // string. Includes in angle brackets do not match.
    static const std::regex includeLine(R"(^\s*#\s*include\s*"([^"]+)\")");
    std::vector<IncludeEdge> edges;
    const std::array skip{"build", ".git"};
    // The iterator is stepped by hand because skipping a folder needs the iterator itself.
    for (auto it = fs::recursive_directory_iterator(root); it != fs::recursive_directory_iterator(); ++it) {
        const fs::path& p = it->path();
        const std::string name = p.filename().string();
        if (it->is_directory()) {
            // Hidden folders and build trees hold copies or generated sources that are not part of
            // the layers.
            if (name.starts_with(".") || std::find(skip.begin(), skip.end(), name) != skip.end() ||
                name.starts_with("build-"))
                it.disable_recursion_pending();
            continue;
        }
        const std::string ext = p.extension().string();
        if (ext != ".h" && ext != ".cpp" && ext != ".c" && ext != ".hpp") continue;
        const std::string from = fs::relative(p, root).generic_string();
        std::ifstream in(p);
        std::string text;
        int line = 0;
        while (std::getline(in, text)) {
            ++line;
            std::smatch m;
            if (!std::regex_search(text, m, includeLine)) continue;
            const std::string spelled = m[1];
            // The order decides which file is meant when a name exists in several places: the
            // first candidate found wins. An include that matches none yields no edge.
            std::vector<fs::path> candidates{p.parent_path() / spelled, root / spelled};
            for (const char* r : plainRoots) candidates.push_back(root / r / spelled);
            for (const fs::path& c : candidates) {
                // With an error code, a path that cannot be examined counts as not found instead
                // of throwing.
                std::error_code ec;
                if (!fs::is_regular_file(c, ec)) continue;
                // Resolves ".." so the zone comes from the real folder:
                // cardels/look/../../hostapp/scene/Scene.h becomes hostapp/scene/Scene.h. The root
                // is resolved the same way, or the relative path could go wrong across links.
                const fs::path canon = fs::weakly_canonical(c);
                edges.push_back({from, line, fs::relative(canon, fs::weakly_canonical(root)).generic_string()});
                break;
            }
        }
    }
    return edges;
}

}  // namespace layers
