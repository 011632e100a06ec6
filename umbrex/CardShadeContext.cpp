/*
 * Points the shared shading context at one pixel, then evaluates the opacity map there.
 */
#include "CardShadeContext.h"
#include "shared/host/Mtl.h"

float TexmapOpacity::mono(const void* map, float u, float v, int screenX, int screenY) {
    sc_.SetPixel(u, v, screenX, screenY);
    sc_.ResetOutput();
    return static_cast<Texmap*>(const_cast<void*>(map))->EvalMono(sc_);
}
