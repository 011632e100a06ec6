#pragma once
#include "ShaderRegistry.h"
#include "shared/mray/ShaderInterface.h"
#include <cstdint>
#include <memory>
#include <vector>

class Mtl;
class Texmap;

namespace host::mray {
// What a shader of a render runs as.
enum class CallKind {
    Library,      // a shader of a library, with its parameter record
    HostSurface,  // a host material's own shading (Mtl::Shade)
    HostShadow,   // a host material's shadow shading (Mtl::Shade in shadow mode)
    HostMap,      // a host map, evaluated as a shader of a colour or scalar parameter
};

struct ShaderCall;

// A parameter of a call connected to another call: the parameter's place in
// the record and what the connected call answers.
struct Connection {
    int offset = 0;
    const ShaderCall* shader = nullptr;
};

// One shader of one render, ready to run: made on the main thread before
// the render, then only read by the rendering threads.
struct ShaderCall {
    CallKind kind = CallKind::Library;
    std::shared_ptr<const ShaderEntry> entry;  // Library
    std::vector<uint32_t> record;              // Library: the parameter record, in 4-byte words
    std::vector<Connection> connections;       // Library: sorted by offset
    Mtl* mtl = nullptr;                        // HostSurface, HostShadow
    Texmap* map = nullptr;                     // HostMap
    MiType result = MiType::Color;             // what the call answers

    void* Record() const { return const_cast<uint32_t*>(record.data()); }
};

// The renderer's part of a running library shader (miShaderCall::renderer):
// the call, and room for the results of its connected parameters, which
// stay valid until the shader returns.
struct CallFrame {
    miShaderCall c{};
    const ShaderCall* call = nullptr;
    static constexpr int kInline = 8;
    miColor inlineResults[kInline];
    std::unique_ptr<miColor[]> moreResults;
    miColor* Result(size_t i) { return i < kInline ? &inlineResults[i] : &moreResults[i - kInline]; }
};

// Runs a call for the sample of `state`: a library shader with its record
// and a frame of its own in state->shader for the time of the call, a host
// material or map through the renderer's shading context of the sample.
miBoolean RunCall(const ShaderCall& call, miColor* result, miState* state);

// The value of the parameter at `param` of the library shader running in
// `state`: the result of the call connected to it, or `param` itself.
void* EvaluateParameter(miState* state, void* param);
}  // namespace host::mray
