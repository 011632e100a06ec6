/*
 * Draws triangles and lines into an RGBA picture, comparing depths pixel by pixel, with smaller
 * meaning nearer. Perspective geometry has to be cut at the near plane in view space before it is
 * projected, because a point behind the eye gets no screen position. The drawing functions then
 * take the projected corners and do not look at inFront.
 */
#include "Raster.h"
#include <algorithm>
#include <cmath>
#include <limits>

namespace host::view {
namespace {
// Clamping first keeps the result within a byte; 0.5 becomes 127.5 and rounds to 128.
uint8_t byteOf(float v) { return uint8_t(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); }

// Does no bounds check, so callers must pass a pixel inside the picture. In a picture 640 wide,
// pixel (2, 1) starts at byte (640 + 2) * 4 = 2568.
void put(RasterImage& img, int x, int y, const Color& c) {
    uint8_t* p = img.rgba.data() + (size_t(y) * size_t(img.width) + size_t(x)) * 4;
    p[0] = byteOf(c.r), p[1] = byteOf(c.g), p[2] = byteOf(c.b), p[3] = 255;
}

// Lines sit on the faces they outline: they win against a face up to this
// much farther than them.
constexpr float kLineBias = 1e-3f;
}  // namespace

RasterImage::RasterImage(int w, int h)
    : width(w), height(h), rgba(size_t(w) * size_t(h) * 4, 0),
      depth(size_t(w) * size_t(h), std::numeric_limits<float>::infinity()) {}

void RasterImage::clear(const Color& bg) {
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) put(*this, x, y, bg);
    // Infinity means nothing drawn yet. Without this reset, surfaces of the previous picture would
    // hide the new ones.
    std::fill(depth.begin(), depth.end(), std::numeric_limits<float>::infinity());
}

Color RasterImage::at(int x, int y) const {
    const uint8_t* p = rgba.data() + (size_t(y) * size_t(width) + size_t(x)) * 4;
    return Color(p[0] / 255.0f, p[1] / 255.0f, p[2] / 255.0f);
}

void fillTriangle(RasterImage& img, const ScreenPoint& a, const ScreenPoint& b, const ScreenPoint& c, const Color& ca,
                  const Color& cb, const Color& cc) {
    const float area = (b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y);
    if (!(std::fabs(area) > 1e-12f)) return;  // edge-on: its edges show it, if anything
    // The bounds are clamped to the picture, which keeps every access below valid; a triangle
    // wholly outside leaves an empty range.
    const int x0 = std::max(0, int(std::floor(std::min({a.x, b.x, c.x}))));
    const int x1 = std::min(img.width - 1, int(std::ceil(std::max({a.x, b.x, c.x}))));
    const int y0 = std::max(0, int(std::floor(std::min({a.y, b.y, c.y}))));
    const int y1 = std::min(img.height - 1, int(std::ceil(std::max({a.y, b.y, c.y}))));
    // The area keeps its sign, so inside the triangle the weights come out positive for both
    // windings.
    const float inv = 1.0f / area;
    for (int y = y0; y <= y1; ++y) {
        const float py = float(y) + 0.5f;
        for (int x = x0; x <= x1; ++x) {
            const float px = float(x) + 0.5f;
            // Pixel centres on the triangle, either winding.
            const float wa = ((b.x - px) * (c.y - py) - (c.x - px) * (b.y - py)) * inv;
            const float wb = ((c.x - px) * (a.y - py) - (a.x - px) * (c.y - py)) * inv;
            const float wc = 1.0f - wa - wb;
            if (wa < 0 || wb < 0 || wc < 0) continue;
            const float d = wa * a.depth + wb * b.depth + wc * c.depth;
            float& z = img.depth[size_t(y) * size_t(img.width) + size_t(x)];
            // At equal depth the surface drawn first stays.
            if (d >= z) continue;
            z = d;
            put(img, x, y, ca * wa + cb * wb + cc * wc);
        }
    }
}

void drawLine(RasterImage& img, const ScreenPoint& a, const ScreenPoint& b, const Color& c, LineStyle style,
              bool depthTest) {
    const float dx = b.x - a.x, dy = b.y - a.y;
    // Only the part inside the picture is walked (a line may reach far out).
    float t0 = 0, t1 = 1;
    // Each border gives p and q, and the line crosses it at t = q / p: entering where p is
    // negative, leaving where it is positive. The borders lie one pixel outside the picture. With
    // a.x = -101 and dx = 200, the left one gives -100 / -200 = 0.5, so the walk starts at x = -1.
    const float p[4] = {-dx, dx, -dy, dy};
    const float q[4] = {a.x + 1, float(img.width) + 1 - a.x, a.y + 1, float(img.height) + 1 - a.y};
    for (int k = 0; k < 4; ++k) {
        // The line runs parallel to this border: it is either wholly outside or not limited by it.
        if (p[k] == 0) {
            if (q[k] < 0) return;
            continue;
        }
        const float t = q[k] / p[k];
        if (p[k] < 0) t0 = std::max(t0, t);
        else t1 = std::min(t1, t);
    }
    if (!(t0 <= t1)) return;
    // Counting along the longer axis moves at most one pixel per step, so the line has no gaps.
    const float len = std::max(std::fabs(dx), std::fabs(dy)) * (t1 - t0);
    const int steps = int(std::ceil(len));
    // Dots follow the whole line, wherever the walk starts.
    const int dot0 = int(std::max(std::fabs(dx), std::fabs(dy)) * t0);
    for (int i = 0; i <= steps; ++i) {
        // Two pixels on, two off: counts 0 and 1 are drawn, 2 and 3 skipped.
        if (style == LineStyle::Dotted && ((dot0 + i) / 2) % 2) continue;
        const float t = t0 + (steps ? float(i) / float(steps) : 0.0f) * (t1 - t0);
        const int x = int(std::floor(a.x + t * dx)), y = int(std::floor(a.y + t * dy));
        if (x < 0 || y < 0 || x >= img.width || y >= img.height) continue;
        const float d = a.depth + t * (b.depth - a.depth);
        float& z = img.depth[size_t(y) * size_t(img.width) + size_t(x)];
        if (depthTest) {
            // The bias grows with the distance: at depth 500 a line up to 0.5 behind the face
            // still shows.
            if (d - kLineBias * std::max(1.0f, std::fabs(d)) > z) continue;
            // Keeps the nearer depth, so a line that won only through the bias does not let
            // farther faces through afterwards.
            z = std::min(z, d);
        }
        put(img, x, y, c);
    }
}

bool clipSegmentNear(Point3& a, Point3& b, float nearClip) {
    const float za = -a.z - nearClip, zb = -b.z - nearClip;  // >= 0: in front
    if (za < 0 && zb < 0) return false;
    // The end behind the plane moves onto it: with za = -1 and zb = 3 it goes a quarter of the way
    // towards the other end.
    if (za < 0) a = a + (b - a) * (za / (za - zb));
    else if (zb < 0) b = b + (a - b) * (zb / (zb - za));
    return true;
}

// Walks the edges in order, emitting each corner in front and each crossing, so the winding is
// kept. Row k of w holds the shares of the three input corners in output corner k, from which
// colours or normals can be blended. One corner in front gives 3 corners, two give 4.
int clipTriangleNear(const Point3 in[3], float nearClip, Point3 out[4], float w[4][3]) {
    int n = 0;
    for (int i = 0; i < 3; ++i) {
        const int j = (i + 1) % 3;
        const float di = -in[i].z - nearClip, dj = -in[j].z - nearClip;
        if (di >= 0) {
            out[n] = in[i];
            w[n][0] = w[n][1] = w[n][2] = 0;
            w[n][i] = 1;
            ++n;
        }
        if ((di >= 0) != (dj >= 0)) {
            const float t = di / (di - dj);
            out[n] = in[i] + (in[j] - in[i]) * t;
            w[n][0] = w[n][1] = w[n][2] = 0;
            w[n][i] = 1 - t;
            w[n][j] = t;
            ++n;
        }
    }
    return n;
}

Color headlight(const Color& base, const Point3& viewNormal) {
    const Point3 n = Normalize(viewNormal);
    // The absolute value lights both sides alike; a normal 60 degrees off the view axis gives 0.35
    // + 0.325 = 0.675.
    const float k = 0.35f + 0.65f * std::fabs(n.z);
    return base * k;
}
}  // namespace host::view
