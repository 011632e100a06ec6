// A shader library of one shader, texture_only, that answers its texture
// colour alone: the ceiling mray_forest_bench measures as_texture against.
// It is built as AShader is (hidden visibility, the renderer's functions
// found on the module handle it is given and called through the same
// table), so that the two differ only by what as_texture does itself: the
// node lookup, the face classification and the tint.
#include "shared/host/PluginEntry.h"
#include "shared/mray/ShaderInterface.h"

struct texture_only_params {
    miColor texture;
    miColor opacity;
};

PLUGIN_EXPORT miBoolean texture_only(miColor* result, miState* state, texture_only_params* params) {
    *result = *mi_eval_color(&params->texture);
    return miTRUE;
}
