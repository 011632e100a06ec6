#pragma once
#include "shared/host/Matrix3.h"
#include "shared/host/Point3.h"
#include "umbrex/core/Truncate.h"

// How the light's shadow map lies over the world. An update sets it up once
// from the map size, the light's width value and its light-to-world matrix;
// every card of the update is projected with it, and the lookup must find
// the same pixels with the same arithmetic.
struct ShadowMapGeometry {
    int size = 0;     // map width and height in pixels
    float scale = 0;  // pixels per world unit: size / (2 * width value)
    int half = 0;     // size / 2
    Matrix3 worldToLight;
};

// A point in map space: column and row (whole numbers held as floats, row 0
// at the top of the light's view) and light-space z (depth = -mz).
struct MapPoint {
    float mx = 0, my = 0, mz = 0;
};

ShadowMapGeometry makeShadowMapGeometry(int size, float widthValue, const Matrix3& lightToWorld);

// The point P in map pixels; xShift (world units, along the light's x axis)
// is taken off before scaling: 0 except for the base of a cardel's vertical
// card.
MapPoint ProjectToMap(const ShadowMapGeometry& g, const Point3& P, float xShift = 0);

// A world length in whole pixels, rounded toward zero.
int PixelLength(const ShadowMapGeometry& g, float length);

// The horizontal light direction: the light's Z axis (pointing back at the
// light) flattened onto the ground and normalised; zero for a light that
// looks straight down or up.
Point3 horizontalLightDirection(const Matrix3& lightToWorld);
