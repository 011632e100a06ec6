#pragma once
#include <filesystem>
#include <string>
#include <vector>

// The layers of the tree and which may include which. Every source and
// header belongs to one zone, found from its path; an include edge is allowed
// when the includer's zone lists the included file's zone.
namespace layers {

struct IncludeEdge {
    std::string from;  // path of the including file, relative to the project root
    int line = 0;
    std::string to;    // path of the included file, relative to the project root
};

// The zone of a project file ("core", "shared-values", "host:scene", ...),
// or "" for files no rule speaks of (tests, benchmarks, examples).
std::string zoneOf(const std::string& path);

// Empty when the edge is allowed; otherwise the rule it breaks, in words.
std::string brokenRule(const IncludeEdge& edge);

// Every quoted #include of the project's C++ files under root that resolves
// to a project file: first beside the including file, then from the project
// root, then from the folders that targets put on their include path plainly.
std::vector<IncludeEdge> projectIncludes(const std::filesystem::path& root);

}  // namespace layers
