// The two shaders of the AShader library and their version functions.
// Every call reads its parameters, the renderer's state and the scene
// objects, which do not change while a render runs; what it learns of the
// instance's node and object each rendering thread keeps for the next call
// on the same instance in the same render (InstanceCache.h).
#include "InstanceCache.h"
#include "NodeOf.h"
#include "RendererFunctions.h"
#include "ashader/core/ShaderFormulas.h"
#include "shared/ClassifyCardelFace.h"
#include "shared/host/Assert.h"
#include "shared/host/PluginEntry.h"

struct as_texture_params {
    miColor texture;  // the cardel's picture
    miColor opacity;  // its cut-out; (1, 1, 1, 1) is fully opaque
};

struct as_shadow_params {
    miColor vshadow;       // the mask of the vertical shadow card
    miColor hshadow;       // the mask of the horizontal shadow quad
    miColor transmission;  // the colour light takes where a mask is mid-grey; alpha scales what passes
};

namespace {
// Where the tint of a face is read. A face whose cardel or tree lies beyond
// the object's is a fault of the object's layout: reported, and nothing
// tinted.
TintSource TintOf(const CardelFace& face) {
    const TintSource s = TintSourceOf(face);
    DbgAssert(s.record || s.arbora || (!face.cardels && !face.arbora));
    return s;
}

void Tint(const TintSource& s, miColor& c) {
    float percent = 0;
    Color tint;
    if (!ReadTint(s, percent, tint) || percent <= 0) return;
    const float t = percent / 100.0f;
    c.r = tintChannel(c.r, tint.r, t);
    c.g = tintChannel(c.g, tint.g, t);
    c.b = tintChannel(c.b, tint.b, t);
}
}  // namespace

PLUGIN_EXPORT miBoolean as_texture(miColor* result, miState* state, as_texture_params* params) {
    if (state->type == miRAY_DISPLACE || state->type == miRAY_SHADOW) {
        *result = {0, 0, 0, 0};
        return miTRUE;
    }
    // Without the renderer's functions nothing can be told: the result stays.
    if (!BindRendererFunction(kMiQuery) || !BindRendererFunction(kMiTraceContinue)) return miTRUE;
    const int f = faceOf(state);
    const InstanceFacts& facts = instanceFactsOf(state);
    INode* node = facts.node;
    const CardelFace face = classifyCardelFace(facts.source, f);
    // The shadow cards are invisible to every ray but shadow rays.
    if (node && face.kind != CardelFaceKind::Plane) {
        mi_trace_continue(result, state);
        return miTRUE;
    }
    // Where the tint is read is found before the texture is evaluated: three
    // values to keep across the evaluation rather than the whole face.
    const TintSource tint = TintOf(face);
    const miColor o = *mi_eval_color(&params->opacity);
    miColor c = *mi_eval_color(&params->texture);
    Tint(tint, c);
    if (o.r == 1 && o.g == 1 && o.b == 1 && o.a == 1) {
        *result = c;
        return miTRUE;
    }
    mi_trace_continue(result, state);
    result->r = blendChannel(result->r, o.r, c.r);
    result->g = blendChannel(result->g, o.g, c.g);
    result->b = blendChannel(result->b, o.b, c.b);
    result->a = blendChannel(result->a, o.a, c.a);
    return miTRUE;
}

PLUGIN_EXPORT int as_texture_version() { return 1; }

PLUGIN_EXPORT miBoolean as_shadow(miColor* result, miState* state, as_shadow_params* params) {
    if (state->type != miRAY_SHADOW) {
        *result = {0, 0, 0, 0};
        return miTRUE;
    }
    if (!BindRendererFunction(kMiQuery)) return miTRUE;
    const int f = faceOf(state);
    const InstanceFacts& facts = instanceFactsOf(state);
    // Without the host's interface there is no node.
    if (!facts.node) return miTRUE;
    // Cardels cast shadows only through their shadow cards.
    const CardelFace face = classifyCardelFace(facts.source, f);
    if (face.kind == CardelFaceKind::Plane) return miTRUE;
    const miColor m = *mi_eval_color(face.kind == CardelFaceKind::VerticalShadow ? &params->vshadow : &params->hshadow);
    const miColor q = *mi_eval_color(&params->transmission);
    result->r *= shadowRamp(m.r, q.a, q.r);
    result->g *= shadowRamp(m.g, q.a, q.g);
    result->b *= shadowRamp(m.b, q.a, q.b);
    return result->r == 0 && result->g == 0 && result->b == 0 ? miFALSE : miTRUE;
}

PLUGIN_EXPORT int as_shadow_version() { return 1; }
