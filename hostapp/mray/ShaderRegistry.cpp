/*
 * Builds the renderer's table of shaders, from name to entry, while a registry is constructed.
 * Declarations come first, the host's own and then those of the *.mi files, and make entries
 * without functions. Then the libraries are opened, and last their functions are bound to the
 * entries by name and version. What goes wrong is recorded and reported, and loading goes on. One
 * registry is kept for the process, made on first use and dropped when the folder is set, while
 * shared pointers keep entries and their libraries alive for those who still hold them.
 */
#include "ShaderRegistry.h"
#include "hostapp/runtime/CoreInterface.h"
#include "hostapp/runtime/LibraryFile.h"
#include <algorithm>
#include <dlfcn.h>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace host::mray {
namespace fs = std::filesystem;

namespace {
// The host's own declarations: the material phenomenon every material
// becomes, and the shader list that materials may chain shaders in.
constexpr const char* kHostDeclarations = R"(
declare phenomenon material "max_default_mtl_phen" (
    shader "surface", shader "shadow", shader "photon", boolean "opaque", shader "displace",
    shader "volume", shader "environment", shader "contour", shader "photonVol", shader "lightMap"
)
    version 1
end declare

declare shader color "max_ShaderList" (
    array shader "shaders"
)
    version 1
end declare
)";
// Stands where a file name would in messages. The raw string opens with a line break, so its first
// declaration is at "(the host's declarations):2".
constexpr const char* kHostFile = "(the host's declarations)";
// A declaration file is text of a few kilobytes; anything near this is no
// declaration file.
constexpr uintmax_t kMaxDeclarationFile = 4u << 20;

std::string Where(const MiDeclaration& d) { return d.file + ":" + std::to_string(d.line); }
std::string Quote(const std::string& s) { return "\"" + s + "\""; }

std::vector<fs::path> FilesOf(const fs::path& folder, const char* ext) {
    std::vector<fs::path> files;
    std::error_code ec;
    for (auto it = fs::directory_iterator(folder, ec); !ec && it != fs::directory_iterator(); it.increment(ec))
        if (it->is_regular_file(ec) && it->path().extension() == ext) files.push_back(it->path());
    // Directory order is unspecified. Sorting settles which of two declarations or libraries with
    // the same shader comes first and so wins.
    std::sort(files.begin(), files.end());
    return files;
}

// Turns a declared parameter into one of the host object's block, with its default. The parser
// refuses material parameters, so that case is free to carry the arrays to the table below the
// switch.
ParamDef BlockParam(ParamID id, const char* name, const MiParam& p) {
    switch (p.array ? MiType::Material : p.type) {  // arrays first: they are tables whatever their type
    case MiType::Boolean: return Param(id, name, TYPE_BOOL).Default(p.def[0] != 0);
    case MiType::Integer: return Param(id, name, TYPE_INT).Default(int(p.def[0]));
    case MiType::Scalar: return Param(id, name, TYPE_FLOAT).Default(p.def[0]);
    case MiType::Vector: return Param(id, name, TYPE_POINT3).Default(Point3(p.def[0], p.def[1], p.def[2]));
    case MiType::Color: return Param(id, name, TYPE_RGBA).Default(Color(p.def[0], p.def[1], p.def[2]));
    case MiType::Shader: return Param(id, name, TYPE_TEXMAP);
    case MiType::Material: break;
    }
    return Param(id, name, TYPE_TEXMAP_TAB, P_VARIABLE_SIZE);
}
}  // namespace

// Runs when neither the registry's list nor a bound entry holds the library any more, so an
// entry's function stays mapped as long as the entry lives.
ShaderLibrary::~ShaderLibrary() {
    if (handle) dlclose(handle);
}

ShaderEntry::~ShaderEntry() = default;

// The order matters: the host's declarations go in first, so a file cannot replace them, and
// functions can be bound only once entries and libraries are both there.
ShaderRegistry::ShaderRegistry(const std::string& folder) : folder_(folder) {
    std::vector<std::string> errors;
    for (MiDeclaration& d : parseMiDeclarations(kHostDeclarations, kHostFile, errors)) Declare(std::move(d), true);
    for (const std::string& e : errors) Problem(e);
    ReadDeclarations(folder);
    OpenLibraries(folder);
    BindFunctions();
}

std::shared_ptr<const ShaderEntry> ShaderRegistry::Find(const std::string& name) const {
    auto it = entries_.find(name);
    return it == entries_.end() ? nullptr : it->second;
}

void ShaderRegistry::Problem(const std::string& message) {
    problems_.push_back(message);
    ReportError("mental ray: " + message);
}

void ShaderRegistry::Declare(MiDeclaration d, bool builtIn) {
    if (auto it = entries_.find(d.name); it != entries_.end()) {
        Problem(Where(d) + ": " + Quote(d.name) + " is declared again (first at " + Where(it->second->decl) +
                "); this declaration is ignored");
        return;
    }
    auto e = std::make_shared<ShaderEntry>();
    e->builtIn = builtIn;
    // The host object's block: each parameter under its own name, and each
    // that is no shader once more as "NAME.shader", the shader connected to it.
    std::vector<ParamDef> defs;
    // Ids count up over values and connections together: a color "tint" followed by a shader
    // "next" gives tint 0, "tint.shader" 1 and next 2.
    ParamID next = 0;
    for (const MiParam& p : d.params) {
        BlockSlot slot;
        // Each name is a heap object of its own, because the block description keeps the c_str()
        // pointer and names_ may reallocate as it grows.
        e->names_.push_back(std::make_unique<std::string>(p.name));
        slot.value = next++;
        defs.push_back(BlockParam(slot.value, e->names_.back()->c_str(), p));
        if (p.type != MiType::Shader) {
            e->names_.push_back(std::make_unique<std::string>(p.name + ".shader"));
            slot.connection = next++;
            defs.push_back(Param(slot.connection, e->names_.back()->c_str(), TYPE_TEXMAP));
        }
        e->slots.push_back(slot);
    }
    e->blockDesc = std::make_unique<ParamBlockDesc2>(
        BlockSpec{.id = 0, .name = "params", .owner = nullptr, .flags = 0, .ref = 0, .rollout = {}}, std::move(defs));
    // Moved in only now, as the loop above still reads d.params.
    e->decl = std::move(d);
    entries_.emplace(e->decl.name, std::move(e));
}

void ShaderRegistry::ReadDeclarations(const std::string& folder) {
    const fs::path include = fs::path(folder) / "include";
    std::error_code ec;
    if (!fs::is_directory(include, ec)) {
        Problem(include.string() + ": no such folder; no shader declarations were read");
        return;
    }
    for (const fs::path& file : FilesOf(include, ".mi")) {
        const uintmax_t size = fs::file_size(file, ec);
        // Checked before reading, so an oversized file is never taken into memory. Exactly 4194304
        // bytes still pass.
        if (ec || size > kMaxDeclarationFile) {
            Problem(file.string() +
                    (ec ? ": cannot be read"
                        : ": " + std::to_string(size) + " bytes is more than a declaration file holds (4 MiB)"));
            continue;
        }
        std::ifstream in(file, std::ios::binary);
        std::ostringstream text;
        text << in.rdbuf();
        // The test is on the file stream: inserting an empty buffer sets the fail bit of `text`,
        // yet an empty file is merely one without declarations.
        if (!in) {
            Problem(file.string() + ": cannot be read");
            continue;
        }
        std::vector<std::string> errors;
        std::vector<MiDeclaration> read = parseMiDeclarations(text.str(), file.string(), errors);
        for (const std::string& e : errors) Problem(e);
        for (MiDeclaration& d : read) Declare(std::move(d), false);
    }
}

void ShaderRegistry::OpenLibraries(const std::string& folder) {
    for (const fs::path& file : FilesOf(fs::path(folder) / "shaders", ".so")) {
        const std::string path = file.string();
        // Asked before dlopen, which would already run the library's initialisers.
        if (const std::string problem = LibraryFileProblem(path); !problem.empty()) {
            Problem("shader library not loaded: " + path + ": " + problem);
            continue;
        }
        // RTLD_NOW makes a library with unresolved functions fail here and not in the middle of a
        // render; RTLD_LOCAL keeps its symbols from serving libraries opened later.
        void* h = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
        if (!h) {
            const char* err = dlerror();
            Problem("shader library not loaded: " + path + ": " + (err ? err : "cannot be opened"));
            continue;
        }
        auto lib = std::make_shared<ShaderLibrary>();
        lib->path = path;
        lib->handle = h;
        // A library without this function is kept all the same.
        if (auto set = reinterpret_cast<miSetModuleHandleFn>(dlsym(h, "miSetModuleHandle")))
            set(RendererModuleHandle());
        libraries_.push_back(std::move(lib));
    }
}

void ShaderRegistry::BindFunctions() {
    for (auto& [name, e] : entries_) {
        if (e->builtIn || e->decl.phenomenon) continue;
        std::shared_ptr<ShaderLibrary> lib;
        void* fn = nullptr;
        // The first library in name order that has the symbol is taken. If its version function is
        // missing or disagrees, no later library is tried.
        for (const auto& l : libraries_)
            if ((fn = dlsym(l->handle, name.c_str()))) {
                lib = l;
                break;
            }
        if (!fn) {
            Problem(Where(e->decl) + ": no library of " + (fs::path(folder_) / "shaders").string() +
                    " defines the shader " + Quote(name));
            continue;
        }
        const std::string versionName = name + "_version";
        auto version = reinterpret_cast<miVersionFn>(dlsym(lib->handle, versionName.c_str()));
        if (!version) {
            Problem(Where(e->decl) + ": " + lib->path + " defines the shader " + Quote(name) + " but not " +
                    Quote(versionName));
            continue;
        }
        if (const int v = version(); v != e->decl.version) {
            Problem(Where(e->decl) + ": " + lib->path + " has version " + std::to_string(v) + " of the shader " +
                    Quote(name) + "; its declaration states version " + std::to_string(e->decl.version));
            continue;
        }
        // Set only after the version matched, so a non-null fn means a function of the declared
        // version, with its library held beside it.
        e->fn = reinterpret_cast<miShaderFn>(fn);
        e->library = lib;
    }
}

namespace {
std::string& FolderSetting() {
    static std::string folder;
    return folder;
}
std::unique_ptr<ShaderRegistry>& Loaded() {
    static std::unique_ptr<ShaderRegistry> registry;
    return registry;
}
}  // namespace

// The reference is good until the next SetShaderFolder, which destroys the registry; an entry got
// from Find outlives that.
const ShaderRegistry& Shaders() {
    if (!Loaded())
        Loaded() = std::make_unique<ShaderRegistry>(FolderSetting().empty() ? DefaultShaderFolder() : FolderSetting());
    return *Loaded();
}

void SetShaderFolder(const std::string& folder) {
    FolderSetting() = folder;
    Loaded().reset();
}

// An executable /opt/app/bin/host gives /opt/app/shaders. If the link cannot be read, the result
// is relative to the working directory.
std::string DefaultShaderFolder() {
    std::error_code ec;
    fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    if (ec) return "shaders";
    return (exe.parent_path().parent_path() / "shaders").string();
}

void* RendererModuleHandle() {
    // The library that holds the mi_* functions, opened once more by its
    // own file name: the handle dlsym needs to find them there.
    static void* handle = [] {
        Dl_info info{};
        // RTLD_NOLOAD yields a handle only for an object already in memory, so no second copy of
        // the renderer with its own state is loaded.
        if (dladdr(reinterpret_cast<void*>(&mi_query), &info) && info.dli_fname)
            if (void* h = dlopen(info.dli_fname, RTLD_LAZY | RTLD_NOLOAD)) return h;
        // Otherwise the main program's handle, whose lookups cover the executable and the
        // libraries loaded with it.
        return dlopen(nullptr, RTLD_LAZY);
    }();
    return handle;
}
}  // namespace host::mray
