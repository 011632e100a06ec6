#pragma once
#include <filesystem>
#include <optional>

// A link that leads out of the folder the installer writes into.
struct OutsideLink {
    std::filesystem::path link;     // the link itself
    std::filesystem::path leadsTo;  // what it points at, as it is written
};

// The first link on the way from `folder` down to `path` (path itself
// included) that leads outside `folder`, resolved through every link after
// it; none when path has no such link. Links that stay inside `folder` may be
// followed. A link that cannot be resolved (a loop) counts as leading outside.
std::optional<OutsideLink> findOutsideLink(const std::filesystem::path& folder, const std::filesystem::path& path);
