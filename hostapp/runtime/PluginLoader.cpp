/*
 * Finds the plug-in libraries of a folder, opens them with dlopen and hands their class
 * descriptors to the class directory. A file has to pass a check of its contents, the lookup of
 * four required entry points and an optional DllMain before its classes are registered; a failure
 * is reported and the next file tried. What loaded is kept in one list, which also tells a second
 * call what is already there and gives detaching its handles.
 */
#include "PluginLoader.h"
#include "ClassDirectory.h"
#include "LibraryFile.h"
#include "shared/host/PluginEntry.h"
#include <algorithm>
#include <cstdio>
#include <dlfcn.h>
#include <filesystem>

namespace host {
namespace {
using DescriptionFn = const TCHAR* (*)();
using NumberFn = int (*)();
using ClassDescFn = ClassDesc* (*)(int);
using VersionFn = ULONG (*)();
using DllMainFn = BOOL (*)(HINSTANCE, ULONG, LPVOID);

std::vector<LoadedLibrary>& Libraries() {
    static auto* l = new std::vector<LoadedLibrary>;
    return *l;
}

bool IsPluginFile(const std::filesystem::path& p) {
    std::string ext = p.extension().string();
    std::transform(ext.begin(), ext.end(), ext.begin(), [](unsigned char c) { return char(std::tolower(c)); });
    return ext == ".dlo" || ext == ".dlu" || ext == ".dlm";
}

void Report(const std::string& path, const std::string& reason) {
    std::fprintf(stderr, "plug-in not loaded: %s: %s\n", path.c_str(), reason.c_str());
}

bool LoadOne(const std::string& path) {
    for (const LoadedLibrary& l : Libraries())
        if (l.path == path) return true;
    // Checked before dlopen, since mapping a truncated file can end the process with SIGBUS rather
    // than return an error.
    if (const std::string problem = LibraryFileProblem(path); !problem.empty()) return Report(path, problem), false;
    // RTLD_NOW makes unresolved functions fail here with a message instead of at some later call.
    // RTLD_LOCAL keeps one library's symbols from serving another, as they all export the same
    // entry point names.
    void* h = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!h) {
        const char* err = dlerror();
        Report(path, err ? err : "cannot be opened");
        return false;
    }
    auto sym = [&](const char* name) { return dlsym(h, name); };
    auto description = reinterpret_cast<DescriptionFn>(sym("LibDescription"));
    auto number = reinterpret_cast<NumberFn>(sym("LibNumberClasses"));
    auto classDesc = reinterpret_cast<ClassDescFn>(sym("LibClassDesc"));
    auto version = reinterpret_cast<VersionFn>(sym("LibVersion"));
    const char* missing = !description ? "LibDescription"
                          : !number    ? "LibNumberClasses"
                          : !classDesc ? "LibClassDesc"
                          : !version   ? "LibVersion"
                                       : nullptr;
    if (missing) {
        Report(path, std::string("missing entry point ") + missing);
        dlclose(h);
        return false;
    }
    if (auto dllMain = reinterpret_cast<DllMainFn>(sym("DllMain"))) {
        if (!dllMain(h, DLL_PROCESS_ATTACH, nullptr)) {
            Report(path, "its initialisation (DllMain) failed");
            return false;  // stays open: its initialisation may have left state behind
        }
    }
    // Classes are asked for only after DllMain, which may set up what the descriptors need.
    int n = number();
    int registered = 0;
    for (int i = 0; i < n; ++i) {
        // A null descriptor is skipped, so the count recorded can be smaller than n.
        if (ClassDesc* cd = classDesc(i)) {
            RegisterClass(cd, path);
            ++registered;
        }
    }
    const TCHAR* d = description();
    Libraries().push_back({path, h, d ? d : "", registered});
    return true;
}
}  // namespace

int LoadPluginFolder(const std::string& folder) {
    std::error_code ec;
    std::vector<std::string> files;
    for (auto it = std::filesystem::directory_iterator(folder, ec); !ec && it != std::filesystem::directory_iterator();
         it.increment(ec)) {
        if (it->is_regular_file(ec) && IsPluginFile(it->path())) files.push_back(it->path().string());
    }
    // An error part-way through the listing loads nothing, not even the files already found.
    if (ec) {
        std::fprintf(stderr, "plug-ins folder %s: %s\n", folder.c_str(), ec.message().c_str());
        return 0;
    }
    // Directory order is unspecified; sorting makes libraries load, and their classes register, in
    // the same order on every run.
    std::sort(files.begin(), files.end());
    int loaded = 0;
    for (const std::string& f : files) loaded += LoadOne(f);
    return loaded;
}

const std::vector<LoadedLibrary>& LoadedLibraries() { return Libraries(); }

void DetachPlugins() {
    for (LoadedLibrary& l : Libraries())
        if (auto dllMain = reinterpret_cast<DllMainFn>(dlsym(l.handle, "DllMain")))
            dllMain(l.handle, DLL_PROCESS_DETACH, nullptr);
    Libraries().clear();
}
}  // namespace host
