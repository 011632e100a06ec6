#include "OutsideLink.h"

namespace fs = std::filesystem;

namespace {

// As many links in a row as the system follows before it gives up.
constexpr int kMaxLinkHops = 40;

bool inside(const fs::path& folder, const fs::path& path) {
    const fs::path relative = path.lexically_relative(folder);
    return !relative.empty() && *relative.begin() != "..";
}

// Where a path ends up once every link in a row is followed, also when the
// last one points at nothing yet (a copy would create its target). None for
// a loop or a link that cannot be read.
std::optional<fs::path> finalPlace(fs::path at) {
    std::error_code ec;
    for (int hop = 0; hop < kMaxLinkHops; ++hop) {
        if (!fs::is_symlink(fs::symlink_status(at, ec))) {
            fs::path place = fs::weakly_canonical(at, ec);
            if (ec) return std::nullopt;
            return place;
        }
        const fs::path to = fs::read_symlink(at, ec);
        if (ec) return std::nullopt;
        // An absolute target replaces the folder it is joined to.
        at = fs::weakly_canonical(at.parent_path(), ec) / to;
        if (ec) return std::nullopt;
    }
    return std::nullopt;
}

}  // namespace

std::optional<OutsideLink> findOutsideLink(const fs::path& folder, const fs::path& path) {
    std::error_code ec;
    const fs::path base = fs::weakly_canonical(folder, ec);
    if (ec) return std::nullopt;
    fs::path at = folder;
    for (const fs::path& part : path.lexically_relative(folder)) {
        at /= part;
        if (!fs::is_symlink(fs::symlink_status(at, ec))) continue;
        const std::optional<fs::path> place = finalPlace(at);
        if (!place || !inside(base, *place)) return OutsideLink{at, fs::read_symlink(at, ec)};
    }
    return std::nullopt;
}
