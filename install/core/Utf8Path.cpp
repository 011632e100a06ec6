/*
 * Converts through char8_t strings, which std::filesystem takes as UTF-8 on every platform.
 */
#include "Utf8Path.h"

std::filesystem::path pathFromUtf8(std::string_view text) {
    return std::filesystem::path(std::u8string(text.begin(), text.end()));
}

std::string utf8FromPath(const std::filesystem::path& path) {
    const std::u8string u = path.u8string();
    return std::string(u.begin(), u.end());
}

std::filesystem::path joinBackslashed(const std::filesystem::path& base, std::string_view relative) {
    std::filesystem::path result = base;
    while (!relative.empty()) {
        const size_t cut = relative.find('\\');
        const std::string_view part = relative.substr(0, cut);
        if (!part.empty()) result /= pathFromUtf8(part);
        // Needed to end the loop: npos + 1 wraps to 0, so remove_prefix would remove nothing and
        // the last part would be appended forever.
        if (cut == std::string_view::npos) break;
        relative.remove_prefix(cut + 1);
    }
    return result;
}
