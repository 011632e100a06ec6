/*
 * Remembers the path of the current scene and resolves the file names a scene holds against its
 * folder and then the current folder. The path is made absolute when it is set, so a later change
 * of the current folder does not move it.
 */
#include "ScenePaths.h"
#include <filesystem>

namespace fs = std::filesystem;

namespace host {
namespace {
std::string& Current() {
    static auto* s = new std::string;
    return *s;
}
}  // namespace

const std::string& SceneFile() { return Current(); }

void SetSceneFile(const std::string& path) {
    std::error_code ec;
    Current() = path.empty() ? std::string() : fs::absolute(path, ec).lexically_normal().string();
    // A path that can't be made absolute is kept as given, since fs::absolute answers an empty
    // path on error.
    if (ec) Current() = path;
}

std::string FindSceneFile(const std::string& name, std::string& error) {
    error.clear();
    if (name.empty()) return error = "no file name", "";
    std::error_code ec;
    const fs::path p(name);
    if (p.is_absolute()) {
        if (fs::exists(p, ec)) return name;
        return error = "no such file", "";
    }
    std::string looked;
    if (!SceneFile().empty()) {
        const fs::path folder = fs::path(SceneFile()).parent_path();
        if (fs::exists(folder / p, ec)) return (folder / p).string();
        looked = "the scene's folder " + folder.string() + " or in ";
    }
    if (fs::exists(p, ec)) return name;
    const fs::path here = fs::current_path(ec);
    error = "not found in " + looked + "the current folder " + (ec ? std::string(".") : here.string());
    return "";
}
}  // namespace host
