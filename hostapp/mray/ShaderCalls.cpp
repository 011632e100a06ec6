/*
 * Runs shader calls and fetches their connected parameters. RunCall sends host kinds to the scene
 * and gives a library shader a CallFrame on the stack, reachable through state->shader.
 * EvaluateParameter finds that frame again and runs the connected call through RunCall, so chains
 * of shaders nest.
 */
#include "ShaderCalls.h"
#include "MrayScene.h"
#include <cstring>

namespace host::mray {
miBoolean RunCall(const ShaderCall& call, miColor* result, miState* state) {
    if (call.kind != CallKind::Library) {
        auto* sp = static_cast<ShadePoint*>(state->renderer);
        return sp ? sp->scene.RunHost(call, result, state) : miFALSE;
    }
    CallFrame frame;
    frame.c.params = call.Record();
    frame.c.connections = miInteger(call.connections.size());
    // One bit stands for each 4-byte step: offset 8 sets bit 2. Offsets from 256 on get no bit,
    // though EvaluateParameter still matches them.
    for (const Connection& c : call.connections)
        if (c.offset >= 0 && c.offset / 4 < 64) frame.c.connected |= 1ull << (c.offset / 4);
    frame.c.renderer = &frame;
    frame.call = &call;
    if (call.connections.size() > size_t(CallFrame::kInline))
        frame.moreResults = std::make_unique<miColor[]>(call.connections.size() - CallFrame::kInline);
    miShaderCall* caller = state->shader;
    state->shader = &frame.c;
    const miBoolean answer = call.entry->fn(result, state, frame.c.params);
    // Without this the caller's later parameters would be looked up in a frame that is gone.
    state->shader = caller;
    return answer;
}

void* EvaluateParameter(miState* state, void* param) {
    if (!state || !state->shader || !state->shader->renderer) return param;
    auto* frame = static_cast<CallFrame*>(state->shader->renderer);
    const uintptr_t at = reinterpret_cast<uintptr_t>(param), start = reinterpret_cast<uintptr_t>(frame->c.params);
    const std::vector<Connection>& connections = frame->call->connections;
    for (size_t i = 0; i < connections.size(); ++i) {
        if (at != start + uintptr_t(connections[i].offset)) continue;
        // The connected call starts from the parameter's own value, which
        // stays the answer where it answers nothing.
        miColor* out = frame->Result(i);
        // The copy stops at the record's end: with 6 entries (24 bytes) and offset 16, only 8
        // bytes are taken.
        const size_t size = std::min(sizeof(miColor), frame->call->record.size() * 4 - size_t(connections[i].offset));
        std::memcpy(out, param, size);
        RunCall(*connections[i].shader, out, state);
        return out;
    }
    return param;
}
}  // namespace host::mray
