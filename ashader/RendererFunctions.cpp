/*
 * Binds the renderer's functions by name at run time and forwards the library's own mi_ functions
 * to them. miSetModuleHandle stores the handle and empties the table; after that a forwarder takes
 * its address from the slot or, when the slot is empty, has LookUpRendererFunction find it with
 * dlsym and fill the slot. A failed lookup leaves the slot null, so the next call tries again and
 * writes its messages again.
 */
#include "RendererFunctions.h"
#include "shared/host/PluginEntry.h"
#include "shared/mray/ShaderInterface.h"
#include <atomic>
#include <cstdint>
#include <cstdio>
#include <dlfcn.h>

namespace {
// The names must stand in the order of the RendererFunction enum, whose value indexes this array
// as well as the slots: kMiPhenEval is 1 and finds "mi_phen_eval".
constexpr const char* kNames[kRendererFunctionsUsed] = {"mi_query", "mi_phen_eval", "mi_trace_continue"};
static_assert(kRendererFunctionsUsed <= kRendererFunctionSlots);

// The system's error numbers of a failed lookup, as the host platform's
// last-error codes name them.
constexpr int kErrorInvalidHandle = 6;
constexpr int kErrorProcNotFound = 127;

std::atomic<void*> gHandle{nullptr};

void* Lookup(void* handle, const char* name, int& error) {
    // On Linux dlsym takes a null handle as RTLD_DEFAULT and searches the global scope, so null is
    // turned away before the call.
    if (!handle) {
        error = kErrorInvalidHandle;
        return nullptr;
    }
    void* f = dlsym(handle, name);
    error = f ? 0 : kErrorProcNotFound;
    return f;
}
}  // namespace

std::atomic<void*> gRendererFunctions[kRendererFunctionSlots];

PLUGIN_EXPORT void miSetModuleHandle(void* handle) {
    gHandle.store(handle, std::memory_order_relaxed);
    // Addresses found on the previous handle must not outlive it, so each slot is emptied and the
    // next use binds afresh.
    for (std::atomic<void*>& slot : gRendererFunctions) slot.store(nullptr, std::memory_order_relaxed);
}

void* LookUpRendererFunction(RendererFunction f) {
    void* handle = gHandle.load(std::memory_order_relaxed);
    if (!handle) std::fputs("DYNLOAD: dl_handle null\n", stderr);
    int error = 0;
    void* address = Lookup(handle, kNames[f], error);
    if (!address) {
        // The cast keeps the low 32 bits of the handle to suit %08x, so a 64-bit handle is printed
        // in part.
        std::fprintf(stderr, "dlsym failed on \"%s\" (handle: %08x error: %d)\n", kNames[f],
                     unsigned(reinterpret_cast<uintptr_t>(handle)), error);
        return nullptr;
    }
    // Relaxed order is enough, since the slot holds just an address and no other data is published
    // through it.
    gRendererFunctions[f].store(address, std::memory_order_relaxed);
    return address;
}

extern "C" {
miBoolean mi_query(miQ_type query, miState* state, miTag tag, void* result) {
    auto f = reinterpret_cast<miBoolean (*)(miQ_type, miState*, miTag, void*)>(BindRendererFunction(kMiQuery));
    return f ? f(query, state, tag, result) : miFALSE;
}

void* mi_phen_eval(miState* state, void* param) {
    auto f = reinterpret_cast<void* (*)(miState*, void*)>(BindRendererFunction(kMiPhenEval));
    return f ? f(state, param) : param;
}

miBoolean mi_trace_continue(miColor* result, miState* state) {
    auto f = reinterpret_cast<miBoolean (*)(miColor*, miState*)>(BindRendererFunction(kMiTraceContinue));
    return f ? f(result, state) : miFALSE;
}
}
