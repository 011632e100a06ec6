// The renderer's functions that shader libraries look up by name on its
// module handle: exported whatever the visibility the library is built with.
#include "MrayScene.h"
#include "shared/mray/ShaderInterface.h"

using host::mray::MrayScene;
using host::mray::ShadePoint;

#pragma GCC visibility push(default)
extern "C" {
// The query fixes what `result` points to: a miTag, a const void*, a miInteger or an unsigned long
// long. It is written only when the answer is miTRUE, so a caller's default survives a refusal.
miBoolean mi_query(miQ_type query, miState* state, miTag tag, void* result) {
    if (!result) return miFALSE;
    const auto* sp = state ? static_cast<const ShadePoint*>(state->renderer) : nullptr;
    // With no state, or one whose renderer is null, the scene given to SetCurrent answers; outside
    // a render that is null too.
    const MrayScene* scene = sp ? &sp->scene : MrayScene::Current();
    switch (query) {
    case miQ_INST_USER_DATA: {
        miTag data = miNULLTAG;
        if (!scene || !scene->InstanceUserData(tag, data)) return miFALSE;
        *static_cast<miTag*>(result) = data;
        return miTRUE;
    }
    case miQ_DATA_PARAM_BYTES: {
        const void* bytes = scene ? scene->UserDataBytes(tag) : nullptr;
        if (!bytes) return miFALSE;
        *static_cast<const void**>(result) = bytes;
        return miTRUE;
    }
    case miQ_PRIMITIVE_INDEX:
        // The face belongs to one intersection, so the current scene cannot stand in for a missing
        // shading point.
        if (!sp) return miFALSE;
        *static_cast<miInteger*>(result) = sp->surface.face;
        return miTRUE;
    case miQ_RENDER_NUMBER:
        if (!scene) return miFALSE;
        *static_cast<unsigned long long*>(result) = scene->Number();
        return miTRUE;
    }
    return miFALSE;
}

void* mi_phen_eval(miState* state, void* param) { return host::mray::EvaluateParameter(state, param); }

miBoolean mi_trace_continue(miColor* result, miState* state) {
    if (!result) return miFALSE;
    const auto* sp = state ? static_cast<const ShadePoint*>(state->renderer) : nullptr;
    if (!sp) {
        *result = {0, 0, 0, 0};
        return miFALSE;
    }
    // For a shadow ray this answers miTRUE and leaves `result` as the caller filled it.
    return sp->scene.TraceBehind(result, *sp);
}
}
#pragma GCC visibility pop
