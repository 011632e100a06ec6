#pragma once
#include "ViewProjection.h"

// The part of a viewport's screen that a click or a drag picks from, and
// what lies in it.
namespace host::view {
// A click picks what passes within `pickSize` pixels of its point (a square
// of pixels around it); a box picks what it touches (crossing) or only what
// lies wholly inside it (window). Both are closed rectangles on the screen.
struct ScreenRegion {
    enum Kind { Point, Box } kind = Point;
    bool crossing = true;
    float x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    // The click's own point (the centre of a point region).
    float cx = 0, cy = 0;
};

ScreenRegion pointRegion(float x, float y, float pickSize);
// The box between two corners, in any order.
ScreenRegion boxRegion(float xa, float ya, float xb, float yb, bool crossing);

bool regionHitsPoint(const ScreenRegion& r, float x, float y);
// A window region needs both ends inside; the others any part of the segment.
bool regionHitsSegment(const ScreenRegion& r, const ScreenPoint& a, const ScreenPoint& b);
// A window region needs all three corners inside; the others any part of the
// triangle, its edges included, so a triangle seen edge-on is hit along its
// line.
bool regionHitsTriangle(const ScreenRegion& r, const ScreenPoint& a, const ScreenPoint& b, const ScreenPoint& c);
// How far the triangle is at the region's point: interpolated across the
// triangle when the point lies on it, otherwise the nearest corner's depth.
float depthAt(const ScreenRegion& r, const ScreenPoint& a, const ScreenPoint& b, const ScreenPoint& c);
}  // namespace host::view
