#pragma once
#include "ShaderFolder.h"
#include "hostapp/mray/core/MiDeclarations.h"
#include "shared/host/ParamBlock2.h"
#include "shared/mray/ShaderInterface.h"
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace host::mray {
// A shader library the renderer has opened; closed when the last shader of
// it is gone.
struct ShaderLibrary {
    std::string path;
    void* handle = nullptr;
    ~ShaderLibrary();
};

// Where a parameter of a declaration stands in the parameter block of a
// shader's host object: its value, and the "NAME.shader" that connects it
// (-1 for parameters of type shader, which hold a shader themselves).
struct BlockSlot {
    ParamID value = -1;
    ParamID connection = -1;
};

// A declared shader: its declaration, its function when a library defines
// it with the declared version, and the description of the parameter
// blocks its host objects carry.
struct ShaderEntry {
    MiDeclaration decl;
    bool builtIn = false;     // one of the host's own declarations
    miShaderFn fn = nullptr;  // null: cannot be run (phenomena, host declarations, a missing function)
    std::shared_ptr<ShaderLibrary> library;
    std::unique_ptr<ParamBlockDesc2> blockDesc;
    std::vector<BlockSlot> slots;  // one per declared parameter
    ~ShaderEntry();

private:
    friend class ShaderRegistry;
    std::vector<std::unique_ptr<std::string>> names_;  // the internal names the block description points to
};

// The shaders the renderer knows: the host's own declarations
// ("max_default_mtl_phen", "max_ShaderList"), then those of every *.mi file
// of FOLDER/include, with the functions of the libraries of FOLDER/shaders
// (both in name order), which are told the renderer's module handle
// (miSetModuleHandle) when they are opened. Everything wrong (a declaration
// that cannot be read, a library that cannot be opened, a shader no library
// defines or whose version differs from its declaration) is reported with
// its file and line and left out; the rest works.
class ShaderRegistry {
public:
    explicit ShaderRegistry(const std::string& folder);
    ShaderRegistry(const ShaderRegistry&) = delete;
    ShaderRegistry& operator=(const ShaderRegistry&) = delete;

    std::shared_ptr<const ShaderEntry> Find(const std::string& name) const;
    const std::string& Folder() const { return folder_; }
    // What was reported while loading, in order.
    const std::vector<std::string>& Problems() const { return problems_; }

private:
    void Declare(MiDeclaration d, bool builtIn);
    void ReadDeclarations(const std::string& folder);
    void OpenLibraries(const std::string& folder);
    void BindFunctions();
    void Problem(const std::string& message);

    std::string folder_;
    std::map<std::string, std::shared_ptr<ShaderEntry>> entries_;
    std::vector<std::shared_ptr<ShaderLibrary>> libraries_;
    std::vector<std::string> problems_;
};

// The registry of the shader folder (ShaderFolder.h), loaded when first
// asked for.
const ShaderRegistry& Shaders();

// The renderer's module handle, as shader libraries are given it.
void* RendererModuleHandle();
}  // namespace host::mray
