// cardelhost: the stand-in host on the command line.
//   cardelhost [--plugins DIR] run FILE.lua [ARGS...]
#include "hostapp/runtime/Host.h"
#include "hostapp/script/LuaHost.h"
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

namespace {
int Usage() {
    std::fprintf(stderr,
                 "usage: cardelhost [--plugins DIR] run FILE.lua [ARGS...]\n"
                 "  --plugins DIR   the plug-ins folder (default: the build's plug-ins folder)\n");
    return 2;
}
}  // namespace

int main(int argc, char** argv) {
    std::string plugins = host::DefaultPluginFolder();
    bool chosen = false;
    int i = 1;
    for (; i < argc && std::strncmp(argv[i], "--", 2) == 0; ++i) {
        if (!std::strcmp(argv[i], "--plugins") && i + 1 < argc) plugins = argv[++i], chosen = true;
        else if (!std::strcmp(argv[i], "--help")) return Usage(), 0;
        else return Usage();
    }
    if (i >= argc) return Usage();
    std::string command = argv[i++];
    if (command != "run" || i >= argc) return Usage();
    std::string script = argv[i++];
    std::vector<std::string> args(argv + i, argv + argc);

    // A build without plug-ins has no default folder; only a chosen one must exist.
    std::error_code ec;
    if (!chosen && !std::filesystem::is_directory(plugins, ec)) plugins.clear();
    host::Startup(plugins);
    int status = 0;
    {
        host::LuaHost lua;
        if (!lua.RunFile(script, args)) {
            std::fprintf(stderr, "%s\n", lua.error().c_str());
            status = 1;
        }
    }
    host::Shutdown();
    return status;
}
