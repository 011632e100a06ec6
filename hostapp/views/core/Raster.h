#pragma once
#include "ViewProjection.h"
#include "shared/host/Color.h"
#include <cstdint>
#include <vector>

// The viewport's software rasteriser: filled triangles and lines into an
// RGBA picture with a depth buffer.
namespace host::view {
struct RasterImage {
    int width = 0, height = 0;
    std::vector<uint8_t> rgba;  // rows top to bottom, 4 bytes a pixel, as PNG files hold them
    std::vector<float> depth;   // nearest depth drawn at each pixel

    RasterImage() = default;
    RasterImage(int w, int h);
    void clear(const Color& background);
    Color at(int x, int y) const;
};

enum class LineStyle { Solid, Dotted };

// A triangle filled with its corners' colours blended across it, drawn
// where it is nearer than what the picture holds. Corners are in front.
void fillTriangle(RasterImage& img, const ScreenPoint& a, const ScreenPoint& b, const ScreenPoint& c, const Color& ca,
                  const Color& cb, const Color& cc);
// A line one pixel wide. With depthTest it hides behind nearer surfaces (and
// shows on the surface it lies on); without, it is drawn over everything.
void drawLine(RasterImage& img, const ScreenPoint& a, const ScreenPoint& b, const Color& c, LineStyle style,
              bool depthTest);

// Cuts view-space geometry at the near plane (z = -nearClip) of a
// perspective view. A segment answers false when nothing of it is in front;
// a triangle becomes a polygon of 0, 3 or 4 corners.
bool clipSegmentNear(Point3& a, Point3& b, float nearClip);
int clipTriangleNear(const Point3 in[3], float nearClip, Point3 out[4], float weights[4][3]);

// A colour lit by a light at the eye: full where the surface faces it, a
// third in the dark; both sides alike.
Color headlight(const Color& base, const Point3& viewNormal);
}  // namespace host::view
