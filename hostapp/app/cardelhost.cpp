// cardelhost: the stand-in host on the command line.
//   cardelhost [--plugins DIR] [--shaders DIR] run FILE.lua [ARGS...]
//   cardelhost [--plugins DIR] [--shaders DIR] render FILE [ARGS...] --camera NAME --size WxH -o OUT.png
//              [--samples N] [--no-shadows] [--renderer NAME]
// where FILE is a saved scene or a Lua script that builds one. A script run
// by `render` finds host.command == "render" and leaves the rendering to it:
// the scene is rendered once, with the command line's camera, size and file.
#include "hostapp/files/SceneFile.h"
#include "hostapp/mray/RenderWith.h"
#include "hostapp/mray/ShaderFolder.h"
#include "hostapp/script/LuaHost.h"
#include "hostapp/session/Session.h"
#include <charconv>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <filesystem>
#include <new>
#include <string>
#include <vector>

namespace {
int Usage() {
    std::fprintf(stderr,
                 "usage: cardelhost [--plugins DIR] [--shaders DIR] run FILE.lua [ARGS...]\n"
                 "       cardelhost [--plugins DIR] [--shaders DIR] render FILE [ARGS...] --camera NAME --size WxH\n"
                 "                  -o OUT.png [--samples N] [--no-shadows] [--renderer scanline|\"mental ray\"]\n"
                 "  --plugins DIR   the plug-ins folder (default: the build's plug-ins folder)\n"
                 "  --shaders DIR   the mental ray shaders: DIR/include/*.mi and DIR/shaders/*.so\n"
                 "                  (default: the build's shaders folder)\n"
                 "  FILE            a saved scene, or a Lua script that builds the scene (its arguments\n"
                 "                  ARGS; it finds host.command == \"render\" and leaves the rendering\n"
                 "                  to cardelhost)\n");
    return 2;
}

struct RenderArgs {
    std::string file;
    std::vector<std::string> scriptArgs;
    host::RenderSettings settings;
};

// A whole number of `text` that fits an int, or false.
bool ParseInt(const std::string& text, int& out) {
    long long v = 0;
    const char* end = text.data() + text.size();
    auto [p, ec] = std::from_chars(text.data(), end, v);
    if (ec != std::errc() || p != end || v < INT_MIN || v > INT_MAX) return false;
    out = int(v);
    return true;
}

bool EndsWith(const std::string& s, const char* tail) {
    const size_t n = std::strlen(tail);
    return s.size() >= n && s.compare(s.size() - n, n, tail) == 0;
}

// Reads "FILE [ARGS...] --camera NAME --size WxH -o OUT [--samples N] [--no-shadows] [--renderer NAME]".
bool ParseRender(const std::vector<std::string>& a, RenderArgs& r, std::string& error) {
    r.settings.width = 640;
    r.settings.height = 480;
    for (size_t i = 0; i < a.size(); ++i) {
        auto value = [&](const char* opt) -> const std::string* {
            if (i + 1 >= a.size()) {
                error = std::string(opt) + " needs a value";
                return nullptr;
            }
            return &a[++i];
        };
        if (a[i] == "--camera") {
            const std::string* v = value("--camera");
            if (!v) return false;
            r.settings.camera = *v;
        } else if (a[i] == "--size") {
            const std::string* v = value("--size");
            if (!v) return false;
            int w = 0, h = 0;
            const size_t x = v->find_first_of("xX");
            if (x == std::string::npos || !ParseInt(v->substr(0, x), w) || !ParseInt(v->substr(x + 1), h)) {
                const bool digits = x != std::string::npos && x > 0 && x + 1 < v->size() &&
                                    v->find_first_not_of("0123456789xX") == std::string::npos;
                error = digits ? "--size " + *v + " is not between 1x1 and 16384x16384"
                               : "--size expects WIDTHxHEIGHT, got \"" + *v + "\"";
                return false;
            }
            r.settings.width = w;
            r.settings.height = h;
        } else if (a[i] == "-o" || a[i] == "--out") {
            const std::string* v = value("-o");
            if (!v) return false;
            r.settings.out = *v;
        } else if (a[i] == "--samples") {
            const std::string* v = value("--samples");
            if (!v) return false;
            if (!ParseInt(*v, r.settings.samples)) {
                error = "--samples expects a whole number, got \"" + *v + "\"";
                return false;
            }
        } else if (a[i] == "--renderer") {
            const std::string* v = value("--renderer");
            if (!v) return false;
            r.settings.renderer = *v;
        } else if (a[i] == "--no-shadows") {
            r.settings.shadows = false;
        } else if (a[i].rfind("-", 0) == 0) {
            error = "unknown argument \"" + a[i] + "\"";
            return false;
        } else if (r.file.empty()) {
            r.file = a[i];
        } else {
            r.scriptArgs.push_back(a[i]);
        }
    }
    if (r.file.empty()) error = "render needs a scene file or a script";
    else if (!r.scriptArgs.empty() && !EndsWith(r.file, ".lua"))
        error = "\"" + r.scriptArgs.front() + "\": only a scene script takes arguments";
    else if (r.settings.camera.empty()) error = "render needs --camera NAME";
    else if (r.settings.out.empty()) error = "render needs -o OUT.png";
    return error.empty();
}

// Runs the script, or builds the scene and renders it; the exit status.
int RunCommand(const std::string& command, const std::string& script, const std::vector<std::string>& args,
               const RenderArgs& render) {
    int status = 0;
    if (command == "run") {
        host::LuaHost lua;
        lua.SetCommand("run");
        if (!lua.RunFile(script, args)) {
            std::fprintf(stderr, "%s\n", lua.error().c_str());
            status = 1;
        }
    } else {
        // The scene comes from a script that builds it or from a saved file.
        std::string error;
        bool ready = true;
        host::LuaHost lua;
        lua.SetCommand("render");
        if (EndsWith(render.file, ".lua")) {
            ready = lua.RunFile(render.file, render.scriptArgs);
            if (!ready) error = lua.error();
        } else {
            ready = host::LoadScene(render.file, error);
        }
        Image image;
        if (ready && !host::RenderWith(render.settings, image, error)) ready = false;
        if (!ready) {
            std::fprintf(stderr, "%s\n", error.c_str());
            status = 1;
        }
    }
    return status;
}
}  // namespace

int main(int argc, char** argv) {
    std::string plugins = host::DefaultPluginFolder();
    bool chosen = false;
    int i = 1;
    for (; i < argc && std::strncmp(argv[i], "--", 2) == 0; ++i) {
        if (!std::strcmp(argv[i], "--plugins") && i + 1 < argc) plugins = argv[++i], chosen = true;
        else if (!std::strcmp(argv[i], "--shaders") && i + 1 < argc) host::mray::SetShaderFolder(argv[++i]);
        else if (!std::strcmp(argv[i], "--help")) return Usage(), 0;
        else return Usage();
    }
    if (i >= argc) return Usage();
    std::string command = argv[i++];
    if ((command != "run" && command != "render") || i >= argc) return Usage();
    RenderArgs render;
    std::string script;
    std::vector<std::string> args;
    if (command == "render") {
        std::string error;
        if (!ParseRender(std::vector<std::string>(argv + i, argv + argc), render, error)) {
            std::fprintf(stderr, "cardelhost render: %s\n", error.c_str());
            return Usage();
        }
    } else {
        script = argv[i++];
        args.assign(argv + i, argv + argc);
    }

    // A build without plug-ins has no default folder; only a chosen one must exist.
    std::error_code ec;
    if (!chosen && !std::filesystem::is_directory(plugins, ec)) plugins.clear();
    int status = 0;
    // Whatever a command throws (out of memory, a file that cannot be read)
    // ends it with a message and status 1, never an abort.
    try {
        host::Startup(plugins);
        status = RunCommand(command, script, args, render);
    } catch (const std::bad_alloc&) {
        std::fprintf(stderr, "cardelhost %s: out of memory\n", command.c_str());
        status = 1;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "cardelhost %s: %s\n", command.c_str(), e.what());
        status = 1;
    }
    host::Shutdown();
    return status;
}
