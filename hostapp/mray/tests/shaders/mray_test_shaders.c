/* Shaders for the shader renderer's tests, in plain C as a shader library
 * may be written: they bind the renderer's functions by name on the module
 * handle they are given, and show what they see of the state in their
 * results. */
#include "shared/mray/ShaderInterface.h"
#include <dlfcn.h>
#include <string.h>

#define EXPORT __attribute__((visibility("default")))

static void* gRenderer;
static miBoolean (*query)(miQ_type, miState*, miTag, void*);
static void* (*phenEval)(miState*, void*);
static miBoolean (*traceContinue)(miColor*, miState*);

EXPORT void miSetModuleHandle(void* handle) {
    gRenderer = handle;
    query = (miBoolean(*)(miQ_type, miState*, miTag, void*))dlsym(handle, "mi_query");
    phenEval = (void* (*)(miState*, void*))dlsym(handle, "mi_phen_eval");
    traceContinue = (miBoolean(*)(miColor*, miState*))dlsym(handle, "mi_trace_continue");
}

/* The library's own names for the renderer's functions, which mi_eval uses. */
void* mi_phen_eval(miState* state, void* param) { return phenEval(state, param); }

/* Whether the renderer handed over a handle that finds its functions. */
EXPORT int mray_test_bound(void) { return gRenderer && query && phenEval && traceContinue; }

/* t_mix: a * (1 - w) + b * w, channel by channel. */
struct t_mix_params {
    miColor a;
    miBoolean unused;
    miScalar w;
    miColor b;
};
EXPORT miBoolean t_mix(miColor* result, miState* state, struct t_mix_params* p) {
    const miColor a = *mi_eval_color(&p->a), b = *mi_eval_color(&p->b);
    const miScalar w = *mi_eval_scalar(&p->w);
    result->r = a.r * (1 - w) + b.r * w;
    result->g = a.g * (1 - w) + b.g * w;
    result->b = a.b * (1 - w) + b.b * w;
    result->a = a.a * (1 - w) + b.a * w;
    return miTRUE;
}
EXPORT int t_mix_version(void) { return 2; }

/* t_query: r = the face / 10, g = 1 when the instance's user data holds a
 * 16-bit value at byte 20 equal to `handle`, b = 1 when an unknown query
 * and a query on no instance are refused. */
struct t_query_params {
    miInteger handle;
};
EXPORT miBoolean t_query(miColor* result, miState* state, struct t_query_params* p) {
    miInteger face = -1;
    miTag data = miNULLTAG, none = miNULLTAG;
    const void* bytes = NULL;
    unsigned short handle = 0;
    miInteger ignored = 0;
    query(miQ_PRIMITIVE_INDEX, state, miNULLTAG, &face);
    if (query(miQ_INST_USER_DATA, state, state->instance, &data) && query(miQ_DATA_PARAM_BYTES, state, data, &bytes))
        memcpy(&handle, (const char*)bytes + 20, 2);
    result->r = (miScalar)face / 10;
    result->g = handle == (unsigned)*mi_eval_integer(&p->handle) ? 1.0f : 0.0f;
    result->b = !query((miQ_type)7, state, miNULLTAG, &ignored) && !query(miQ_INST_USER_DATA, state, miNULLTAG, &none)
                    ? 1.0f
                    : 0.0f;
    result->a = 1;
    return miTRUE;
}
EXPORT int t_query_version(void) { return 1; }

/* t_behind: what lies behind, scaled by `keep`, plus `add`. */
struct t_behind_params {
    miScalar keep;
    miColor add;
};
EXPORT miBoolean t_behind(miColor* result, miState* state, struct t_behind_params* p) {
    const miScalar keep = *mi_eval_scalar(&p->keep);
    const miColor add = *mi_eval_color(&p->add);
    miColor behind;
    traceContinue(&behind, state);
    result->r = behind.r * keep + add.r;
    result->g = behind.g * keep + add.g;
    result->b = behind.b * keep + add.b;
    result->a = 1;
    return miTRUE;
}
EXPORT int t_behind_version(void) { return 1; }

/* t_filter: a shadow shader that filters the light by `filter` (false when
 * nothing passes); on any other ray it answers red. */
struct t_filter_params {
    miColor filter;
};
EXPORT miBoolean t_filter(miColor* result, miState* state, struct t_filter_params* p) {
    const miColor f = *mi_eval_color(&p->filter);
    if (state->type != miRAY_SHADOW) {
        result->r = 1, result->g = 0, result->b = 0, result->a = 1;
        return miTRUE;
    }
    result->r *= f.r;
    result->g *= f.g;
    result->b *= f.b;
    return result->r > 0 || result->g > 0 || result->b > 0;
}
EXPORT int t_filter_version(void) { return 1; }

/* Declared as version 3 in test.mi. */
EXPORT miBoolean t_old(miColor* result, miState* state, void* p) {
    (void)state, (void)p;
    result->r = 1;
    return miTRUE;
}
EXPORT int t_old_version(void) { return 2; }

/* Declared without a version function. */
EXPORT miBoolean t_unversioned(miColor* result, miState* state, void* p) {
    (void)result, (void)state, (void)p;
    return miTRUE;
}
