#pragma once
#include <atomic>

// The renderer's functions as the shaders call them. The library links
// against no renderer: miSetModuleHandle (exported) is given the renderer's
// module handle, and each renderer function is looked up by its exported
// name on that handle when it is first called, its address kept in a table
// of one slot per renderer function the library may call. Several rendering
// threads may fill a slot at once; each writes the same address.
//
// The library's own mi_query, mi_phen_eval and mi_trace_continue (hidden,
// declared in shared/mray/ShaderInterface.h) forward to the bound functions.
// One that cannot be bound writes its messages on stderr and answers
// miFALSE, leaving its result as it was (mi_phen_eval answers the
// parameter's own value).

// The renderer functions the shaders use, by slot.
enum RendererFunction { kMiQuery, kMiPhenEval, kMiTraceContinue, kRendererFunctionsUsed };
// Slots of the table: one for every function of the renderer's interface.
constexpr int kRendererFunctionSlots = 678;

// The table: filled by BindRendererFunction, emptied by miSetModuleHandle.
extern std::atomic<void*> gRendererFunctions[kRendererFunctionSlots];
// Looks a renderer function up on the module handle and keeps its address;
// writes the messages and answers null when it cannot.
void* LookUpRendererFunction(RendererFunction f);

// The address of a renderer function, bound now if it was not; null when
// it cannot be found. Called for every query the shaders make: the bound
// address is one relaxed load.
inline void* BindRendererFunction(RendererFunction f) {
    void* bound = gRendererFunctions[f].load(std::memory_order_relaxed);
    return bound ? bound : LookUpRendererFunction(f);
}
