/*
 * Sets up the light's map once, then carries world points through its inverse matrix to whole
 * pixels.
 */
#include "ShadowMapGeometry.h"

ShadowMapGeometry makeShadowMapGeometry(int size, float widthValue, const Matrix3& lightToWorld) {
    ShadowMapGeometry g;
    g.size = size;
    g.scale = float(size) / (2 * widthValue);
    g.half = size / 2;
    g.worldToLight = Inverse(lightToWorld);
    return g;
}

MapPoint ProjectToMap(const ShadowMapGeometry& g, const Point3& P, float xShift) {
    const Point3 q = P * g.worldToLight;
    MapPoint m;
    m.mx = float(truncateCoordinate((q.x - xShift) * g.scale) + g.half);
    // Rows count downward while light-space y grows upward, hence the subtraction: at size 64 and
    // scale 2, q.y = 10 gives 64 - (20 + 32) = row 12.
    m.my = float(g.size - (truncateCoordinate(q.y * g.scale) + g.half));
    m.mz = q.z;
    return m;
}

int PixelLength(const ShadowMapGeometry& g, float length) { return truncateCoordinate(length * g.scale); }

Point3 horizontalLightDirection(const Matrix3& lightToWorld) {
    const Point3& z = lightToWorld.GetRow(2);
    return Normalize(Point3(z.x, z.y, 0));
}
